// make bench-web: the web build's render benchmark (bench/bench_web.*) in headless chromium at
// 1280 × 720, and the size of the site; writes the "Web build" section of docs/performance.md
// (tools/bench keeps it when it writes the rest).
// Usage: node --experimental-websocket tools/bench-web.mjs WEB_BUILD_DIR [--print]
//   BENCH_REPETITIONS (default 5) turns of each benchmark, BENCH_SECONDS (default 2) a turn.
import fs from 'node:fs';
import path from 'node:path';
import url from 'node:url';
import zlib from 'node:zlib';
import {launch, serve} from './web_browser.mjs';

const build = process.argv[2] || 'build-web';
const printOnly = process.argv.includes('--print');
const repetitions = Number(process.env.BENCH_REPETITIONS) || 5;
const seconds = Number(process.env.BENCH_SECONDS) || 2;
const root = path.dirname(path.dirname(url.fileURLToPath(import.meta.url)));
const reportPath = path.join(root, 'docs', 'performance.md');
const SECTION = '## Web build';

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

// Every file the site serves, as they are and as a server sends them gzip-compressed.
function siteSize(dir) {
  let raw = 0, gzip = 0;
  for (const name of fs.readdirSync(dir)) {
    const file = path.join(dir, name);
    if (!fs.statSync(file).isFile()) continue;
    const body = fs.readFileSync(file);
    raw += body.length;
    gzip += zlib.gzipSync(body, {level: 9}).length;
  }
  return {raw, gzip};
}

async function runPage() {
  const server = await serve(path.join(build, 'bench-page'));
  const browser = await launch({width: 1280, height: 720, scale: 1, touch: false});
  try {
    await browser.page.goto(`${server.url}?seconds=${seconds}&repetitions=${repetitions}`);
    const timeout = 120000 + repetitions * seconds * 2 * 4000;
    const result = JSON.parse(await browser.page.waitForConsole('breachpoint-bench ', timeout));
    if (result.error) throw new Error(result.error);
    return {...result, product: browser.product};
  } finally {
    await browser.close();
    await server.close();
  }
}

function section(r, size) {
  const ceiling = median(r.ceiling.map((x) => x.ms));
  const mission = median(r.mission.map((x) => x.ms));
  const step = median(r.mission.map((x) => x.step_ms));
  const wait = median(r.mission.map((x) => x.finish_ms));
  const ratio = ceiling / mission;
  const turns = r.mission.map((m, i) => (r.ceiling[i].ms / m.ms).toFixed(2)).join(', ');
  const last = r.mission[r.mission.length - 1];
  const mb = (n) => (n / 1048576).toFixed(1);
  const met = (ok) => (ok ? 'yes' : '**no**');
  const now = new Date().toISOString().replace('T', ' ').slice(0, 16);
  return [
    SECTION, '',
    `Measured by \`make bench-web\` on ${now} UTC in headless Chromium ${r.product.split('/').pop()} ` +
      `(WebGL 2 on ${r.renderer}), ${r.width} × ${r.height}. The ceiling and the mission frame take ` +
      `turns in one page load, ${repetitions} turns of ${seconds} s each, every mission turn a fresh ` +
      'fight as every desktop repetition is; medians. A frame is timed to the end of a one-pixel ' +
      "read, which waits for the GPU as the desktop's glFinish does (the browser's glFinish does " +
      'not wait).', '',
    '| what | measured | target | met |', '|---|---|---|---|',
    `| Render in the browser, the mission frame of BM_RenderMission with its HUD | ` +
      `${mission.toFixed(2)} ms = ${(1000 / mission).toFixed(0)} fps (work ${step.toFixed(2)} ms, ` +
      `GPU wait ${wait.toFixed(2)} ms; ${last.draw_calls} draws, ${last.objects} objects); ceiling ` +
      `(BM_GLCeiling/200 in the page) ${ceiling.toFixed(2)} ms = ${(1000 / ceiling).toFixed(0)} fps, ` +
      `ratio ${ratio.toFixed(2)} (turn by turn: ${turns}) | ≥ 0.5 × ceiling | ${met(ratio >= 0.5)} |`,
    `| The site (\`make web\`: build-web/site) | ${mb(size.raw)} MB, ${mb(size.gzip)} MB ` +
      `gzip-compressed | ≤ 12 MB, ≤ 5 MB gzip-compressed | ${met(size.raw <= 12 * 1048576 && size.gzip <= 5 * 1048576)} |`,
    '',
  ];
}

// The section replaces the one before it, or goes in after the desktop's game targets.
function write(lines) {
  const old = fs.existsSync(reportPath) ? fs.readFileSync(reportPath, 'utf8').split('\n') : ['# Performance', ''];
  const start = old.indexOf(SECTION);
  let out;
  if (start >= 0) {
    let end = old.findIndex((l, i) => i > start && l.startsWith('## '));
    if (end < 0) end = old.length;
    out = [...old.slice(0, start), ...lines, ...old.slice(end)];
  } else {
    let at = old.findIndex((l) => l.startsWith('## ') && !l.startsWith('## Game targets'));
    if (at < 0) at = old.length;
    out = [...old.slice(0, at), ...lines, ...old.slice(at)];
  }
  fs.mkdirSync(path.dirname(reportPath), {recursive: true});
  fs.writeFileSync(reportPath, out.join('\n'));
}

const result = await runPage();
const lines = section(result, siteSize(path.join(build, 'site')));
console.log(lines.join('\n'));
if (!printOnly) {
  write(lines);
  console.log(`tools/bench-web: wrote the web section of ${path.relative(process.cwd(), reportPath)}`);
}
