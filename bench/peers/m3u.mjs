// Reads and parses a playlist with one of the M3U peers: node m3u.mjs PACKAGE FILE
import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { report, requirePeer, usage } from './report.mjs';

const parsers = {
  'iptv-playlist-parser': (text) => requirePeer('iptv-playlist-parser').parse(text).items.length,
  '@iptv/playlist': (text) => requirePeer('@iptv/playlist').parseM3U(text).channels.length,
};

const [name, file] = process.argv.slice(2);
if (!parsers[name] || !file) usage(`m3u.mjs ${Object.keys(parsers).join('|')} FILE`);
requirePeer(name); // loading the package is not part of the work

const start = performance.now();
const items = parsers[name](readFileSync(file, 'utf8'));
report(`m3u:${name}`, items, performance.now() - start);
