// Reads and parses a playlist with one of the M3U peers: node m3u.mjs PACKAGE FILE
import { readFileSync } from 'node:fs';
import { report, requirePeer, timeRuns, usage } from './report.mjs';

const parsers = {
  'iptv-playlist-parser': (text) => requirePeer('iptv-playlist-parser').parse(text).items.length,
  '@iptv/playlist': (text) => requirePeer('@iptv/playlist').parseM3U(text).channels.length,
};

const [name, file] = process.argv.slice(2);
if (!parsers[name] || !file) usage(`m3u.mjs ${Object.keys(parsers).join('|')} FILE`);
requirePeer(name); // loading the package is not part of the work

report(`m3u:${name}`, await timeRuns(() => parsers[name](readFileSync(file, 'utf8'))));
