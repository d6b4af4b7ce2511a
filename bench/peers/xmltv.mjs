// Reads and parses a guide with one of the XMLTV peers: node xmltv.mjs PACKAGE FILE
import { readFileSync } from 'node:fs';
import { report, requirePeer, timeRuns, usage } from './report.mjs';

const parsers = {
  '@iptv/xmltv': (text) => requirePeer('@iptv/xmltv').parseXmltv(text).programmes.length,
  'epg-parser': (text) => requirePeer('epg-parser').parse(text).programs.length,
};

const [name, file] = process.argv.slice(2);
if (!parsers[name] || !file) usage(`xmltv.mjs ${Object.keys(parsers).join('|')} FILE`);
requirePeer(name);

report(`xmltv:${name}`, await timeRuns(() => parsers[name](readFileSync(file, 'utf8'))));
