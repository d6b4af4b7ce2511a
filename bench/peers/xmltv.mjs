// Reads and parses a guide with one of the XMLTV peers: node xmltv.mjs PACKAGE FILE
import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { report, requirePeer, usage } from './report.mjs';

const parsers = {
  '@iptv/xmltv': (text) => requirePeer('@iptv/xmltv').parseXmltv(text).programmes.length,
  'epg-parser': (text) => requirePeer('epg-parser').parse(text).programs.length,
};

const [name, file] = process.argv.slice(2);
if (!parsers[name] || !file) usage(`xmltv.mjs ${Object.keys(parsers).join('|')} FILE`);
requirePeer(name);

const start = performance.now();
const items = parsers[name](readFileSync(file, 'utf8'));
report(`xmltv:${name}`, items, performance.now() - start);
