// The web build held to bench/web/budgets.json: what a phone downloads (as built and
// gzip-compressed, as a server sends it) and the program's memory fail when over; the timings
// taken in headless Chromium are only reported, since they follow the machine's load.
//
//   node tests/web/budgets.mjs [BUILD-WEB-DIR]   (default build-web; reads its test/measurements.json)
import { readFileSync, readdirSync, statSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const budgetsFile = fileURLToPath(new URL("../../bench/web/budgets.json", import.meta.url));

export function downloadSizes(site) {
  let raw = 0;
  let gzip = 0;
  for (const name of readdirSync(site)) {
    const file = path.join(site, name);
    if (!statSync(file).isFile()) continue;
    const bytes = readFileSync(file);
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  return { downloadBytes: raw, downloadGzipBytes: gzip };
}

// The report's lines and whether a size is over its budget. `measured` holds any of the
// budgets' names; a missing one is said, not failed.
export function checkBudgets(measured) {
  const budgets = JSON.parse(readFileSync(budgetsFile, "utf8"));
  const lines = [];
  let over = false;
  for (const [kind, entries] of Object.entries(budgets)) {
    for (const [name, budget] of Object.entries(entries)) {
      const value = measured[name];
      if (value === undefined) {
        lines.push(`${name.padEnd(20)} not measured (budget ${budget})`);
        continue;
      }
      const verdict = value <= budget ? "ok" : kind === "size" ? "OVER" : "over (reported only)";
      if (value > budget && kind === "size") over = true;
      lines.push(`${name.padEnd(20)} ${String(Math.round(value)).padStart(10)} (budget ${budget}) ${verdict}`);
    }
  }
  return { lines, over };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const build = path.resolve(process.argv[2] || "build-web");
  let measured = downloadSizes(path.join(build, "site"));
  try {
    measured = { ...JSON.parse(readFileSync(path.join(build, "test", "measurements.json"), "utf8")), ...measured };
  } catch {
    console.log("budgets: no measurements of the browser test yet (node tests/web/browser_test.mjs)");
  }
  const { lines, over } = checkBudgets(measured);
  for (const line of lines) console.log(line);
  process.exit(over ? 1 : 0);
}
