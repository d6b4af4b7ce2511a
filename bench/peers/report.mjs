// Shared by the peer drivers: load a pinned peer package and print the same JSON line as tovik-bench.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const peersFolder = fileURLToPath(new URL('../.peers/', import.meta.url));

// Packages live in bench/.peers/node_modules, outside Node's search path from here.
export const requirePeer = createRequire(peersFolder + 'package.json');

export function report(scenario, items, ms) {
  // VmHWM, as tovik-bench reads it: maxRSS would carry over the parent's peak through exec.
  const peakKib = Number(/^VmHWM:\s*(\d+)/m.exec(readFileSync('/proc/self/status', 'utf8'))[1]);
  const peakMib = peakKib / 1024;
  const line = { scenario, items, ms: +ms.toFixed(3), peak_rss_mib: +peakMib.toFixed(3) };
  process.stdout.write(JSON.stringify(line) + '\n');
}

export function usage(text) {
  process.stderr.write(`usage: node ${text}\n`);
  process.exit(2);
}
