// Downloads the answers an Xtream Codes load of one mode asks for, with curl, as the line
// speed the client is held to: node curl.mjs URL USER PASS MODE. Each run's time is curl's own
// (time_total of every transfer), the body unpacked and thrown away. Like the client, it asks for
// a packed answer. MODE "sign-in" asks what a sign-in and its home ask, in their order: the
// login, then the categories and items of live, films and series.
import { spawnSync } from 'node:child_process';
import { report, usage } from './report.mjs';

const actions = {
  live: ['get_live_categories', 'get_live_streams'],
  movies: ['get_vod_categories', 'get_vod_streams'],
  series: ['get_series_categories', 'get_series'],
};
actions['sign-in'] = ['', ...actions.live, ...actions.movies, ...actions.series];

const [server, user, password, modeName] = process.argv.slice(2);
if (!actions[modeName] || !password) usage('curl.mjs URL USER PASS live|movies|series|sign-in');

const addresses = actions[modeName].map(
  (action) => `${server}/player_api.php?${new URLSearchParams({ username: user, password, ...(action && { action }) })}`);

function download() {
  const args = addresses.flatMap((address) => ['-o', '/dev/null', '-w', '%{time_total} %{size_download}\\n', address]);
  const result = spawnSync('curl', ['-s', '--fail', '--compressed', ...args], { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`curl failed with status ${result.status}`);
  const lines = result.stdout.trim().split('\n').map((line) => line.split(' ').map(Number));
  return { ms: lines.reduce((sum, [seconds]) => sum + seconds * 1000, 0), bytes: lines[lines.length - 1][1] };
}

const runs = [download(), download(), download()];
report(`curl:${modeName}`, { items: 0, cold: runs[0].ms, warm: runs[2].ms, peak: 0 });
