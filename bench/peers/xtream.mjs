// Loads one catalogue mode from an Xtream Codes server with fetch, JSON.parse and a mapping to
// plain objects with the fields tovik-bench's items carry: node xtream.mjs URL USER PASS MODE
import { report, timeRuns, usage } from './report.mjs';

const modes = {
  live: { categories: 'get_live_categories', streams: 'get_live_streams', type: 'live', ext: () => 'ts' },
  movies: { categories: 'get_vod_categories', streams: 'get_vod_streams', type: 'movie', ext: (s) => s.container_extension || 'mp4' },
  series: { categories: 'get_series_categories', streams: 'get_series', type: 'series', ext: () => 'mp4' },
};

const [server, user, password, modeName] = process.argv.slice(2);
const mode = modes[modeName];
if (!mode || !password) usage('xtream.mjs URL USER PASS live|movies|series');

async function answer(action) {
  const query = new URLSearchParams({ username: user, password, action });
  const response = await fetch(`${server}/player_api.php?${query}`);
  if (!response.ok) throw new Error(`HTTP ${response.status}`);
  return JSON.parse(await response.text());
}

const text = (value) => (value === undefined || value === null ? '' : String(value));

function item(stream, position, prefix) {
  const streamId = text(stream.stream_id ?? stream.series_id);
  const backdrop = Array.isArray(stream.backdrop_path) ? stream.backdrop_path[0] : stream.backdrop_path;
  return {
    id: `${mode.type}_${streamId}`,
    name: text(stream.name ?? stream.title),
    url: `${prefix}${streamId}.${mode.ext(stream)}`,
    type: mode.type,
    mode: modeName,
    number: Number.parseInt(stream.num, 10) || position + 1,
    logo: text(stream.stream_icon ?? stream.cover),
    categoryId: text(stream.category_id),
    streamId,
    epgChannelId: text(stream.epg_channel_id),
    rating: text(stream.rating ?? stream.rating_5based),
    added: Number.parseInt(stream.added, 10) || 0,
    plot: text(stream.plot ?? stream.description),
    cast: text(stream.cast),
    director: text(stream.director),
    genre: text(stream.genre),
    releaseDate: text(stream.releasedate ?? stream.releaseDate ?? stream.release_date),
    duration: text(stream.duration ?? stream.duration_secs),
    backdrop: text(backdrop),
  };
}

async function load() {
  const categories = (await answer(mode.categories)).map((c) => ({ id: text(c.category_id), name: text(c.category_name), count: 0 }));
  const prefix = `${server}/${mode.type}/${encodeURIComponent(user)}/${encodeURIComponent(password)}/`;
  const items = (await answer(mode.streams)).map((stream, position) => item(stream, position, prefix));
  const byId = new Map(categories.map((c) => [c.id, c]));
  for (const entry of items) {
    const category = byId.get(entry.categoryId);
    if (category) category.count += 1;
  }
  return items.length;
}

report(`xtream:${modeName}`, await timeRuns(load));
