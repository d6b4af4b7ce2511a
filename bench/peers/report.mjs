// Shared by the peer drivers: load a pinned peer package and print the same JSON line as tovik-bench.
import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const peersFolder = fileURLToPath(new URL('../.peers/', import.meta.url));

// Packages live in bench/.peers/node_modules, outside Node's search path from here.
export const requirePeer = createRequire(peersFolder + 'package.json');

// VmHWM, as tovik-bench reads it: maxRSS would carry over the parent's peak through exec.
function peakMib() {
  return Number(/^VmHWM:\s*(\d+)/m.exec(readFileSync('/proc/self/status', 'utf8'))[1]) / 1024;
}

const RUNS = 3;

// Runs the work three times in this process, as tovik-bench runs its scenarios: cold is the
// first run, warm the third (the JIT has compiled the parser by then); the peak is the first
// run's. `work` answers the number of items.
export async function timeRuns(work) {
  let items = 0;
  let cold = 0;
  let warm = 0;
  let peak = 0;
  for (let run = 1; run <= RUNS; ++run) {
    const start = performance.now();
    items = await work();
    const ms = performance.now() - start;
    if (run === 1) {
      cold = ms;
      peak = peakMib();
    }
    warm = ms;
  }
  return { items, cold, warm, peak };
}

export function report(scenario, { items, cold, warm, peak }) {
  const line = { scenario, items, ms: +cold.toFixed(3), peak_rss_mib: +peak.toFixed(3), warm_ms: +warm.toFixed(3) };
  process.stdout.write(JSON.stringify(line) + '\n');
}

export function usage(text) {
  process.stderr.write(`usage: node ${text}\n`);
  process.exit(2);
}
