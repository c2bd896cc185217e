// A headless chromium on this machine, driven through the DevTools protocol, and a static
// server for the site; both bound to 127.0.0.1. Shared by the web tests and the web benchmark.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Serves `root` (files only, nothing outside it) until close().
export async function serve(root) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (file === root || url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                          'Content-Length': body.length, 'Cache-Control': 'no-cache'});
      res.end(body);
    });
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((ok) => { for (const s of sockets) s.destroy(); server.close(ok); }),
  };
}

// Starts chromium with a fresh profile and returns a page session.
export async function launch({width = 844, height = 390, scale = 3, touch = true} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-chromium-'));
  const args = [
    '--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    // Nothing of its own goes to the network: only the site on 127.0.0.1 is reachable here.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', '--disable-features=Translate,MediaRouter',
    '--autoplay-policy=no-user-gesture-required', '--mute-audio',
    `--window-size=${width},${height}`, 'about:blank',
  ];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const proc = spawn(process.env.CHROMIUM || 'chromium', args, {stdio: ['ignore', 'ignore', 'pipe']});
  const wsUrl = await new Promise((ok, fail) => {
    let text = '';
    const timer = setTimeout(() => fail(new Error('chromium did not start: ' + text)), 30000);
    proc.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        ok(m[1]);
      }
    });
    proc.on('exit', (code) => fail(new Error(`chromium exited (${code}): ${text}`)));
  });
  const cdp = await connect(wsUrl);
  // A tab of its own, in front; the one before goes to the background.
  const openPage = async () => {
    const {targetId} = await cdp.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await cdp.send('Target.attachToTarget', {targetId, flatten: true});
    const p = new Page(cdp, sessionId, targetId);
    await p.send('Page.enable');
    await p.send('Runtime.enable');
    await p.send('Network.enable');
    await p.setViewport({width, height, scale, touch});
    return p;
  };
  const page = await openPage();
  const {product} = await cdp.send('Browser.getVersion');
  return {
    page,
    product,  // "Chrome/156.0.8078.159"
    newPage: openPage,
    close: async () => {
      try { await cdp.send('Browser.close'); } catch { /* already gone */ }
      cdp.close();
      await new Promise((ok) => { if (proc.exitCode !== null) ok(); else proc.on('exit', ok); setTimeout(ok, 5000); });
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

async function connect(url) {
  const ws = new WebSocket(url);
  await new Promise((ok, fail) => { ws.onopen = ok; ws.onerror = () => fail(new Error('no DevTools socket')); });
  let next = 1;
  const waiting = new Map();
  const listeners = [];
  ws.onmessage = (m) => {
    const msg = JSON.parse(m.data);
    if (msg.id && waiting.has(msg.id)) {
      const {ok, fail} = waiting.get(msg.id);
      waiting.delete(msg.id);
      if (msg.error) fail(new Error(`${msg.error.message} (${msg.error.code})`));
      else ok(msg.result);
    } else if (msg.method) {
      for (const l of listeners) l(msg);
    }
  };
  return {
    send(method, params = {}, sessionId) {
      const id = next++;
      ws.send(JSON.stringify({id, method, params, sessionId}));
      return new Promise((ok, fail) => waiting.set(id, {ok, fail}));
    },
    on(listener) { listeners.push(listener); },
    close() { ws.close(); },
  };
}

export class Page {
  constructor(cdp, sessionId, targetId) {
    this.cdp = cdp;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    cdp.on((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled') {
        const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.console.push(text);
        if (process.env.BP_WEB_VERBOSE) console.error('  page: ' + text);
      } else if (msg.method === 'Runtime.exceptionThrown') {
        const d = msg.params.exceptionDetails;
        this.console.push('exception: ' + (d.exception?.description || d.text));
      }
    });
  }
  send(method, params = {}) { return this.cdp.send(method, params, this.sessionId); }

  // Closes the tab.
  close() { return this.cdp.send('Target.closeTarget', {targetId: this.targetId}); }

  async setViewport({width, height, scale = 3, touch = true}) {
    await this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: scale, mobile: touch,
      screenOrientation: width >= height ? {type: 'landscapePrimary', angle: 90} : {type: 'portraitPrimary', angle: 0},
    });
    await this.send('Emulation.setTouchEmulationEnabled', {enabled: touch, maxTouchPoints: 5});
  }

  async goto(url) {
    this.console = [];
    await this.send('Page.navigate', {url});
    await this.waitFor('document.readyState === "complete"', 30000);
  }

  async eval(expression) {
    const r = await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  }

  // The rest of the first console line that starts with `prefix`, once the page prints one.
  async waitForConsole(prefix, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const line = this.console.find((l) => l.startsWith(prefix));
      if (line) return line.slice(prefix.length);
      if (Date.now() > end) throw new Error(`timed out waiting for the console line ${prefix}`);
      await sleep(200);
    }
  }

  async waitFor(expression, timeoutMs = 60000, what = expression) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      try {
        const v = await this.eval(expression);
        if (v) return v;
      } catch { /* the page is between documents */ }
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(200);
    }
  }

  // Controls of the game's canvas by object name, in CSS pixels of the page.
  async probe(name) {
    const r = await this.eval(`(() => {
      if (!window.Module || !Module.calledRun || !Module._bp_web_probe) return null;
      // A direct call: ccall would wait for the frame loop, which is suspended between frames.
      const name = Module.allocateUTF8(${JSON.stringify(name)});
      const r = JSON.parse(Module.UTF8ToString(Module._bp_web_probe(name)));
      Module._free(name);
      r.k = innerWidth / Module.canvas.width;
      return r;
    })()`);
    if (!r) return [];
    return r.found.map((f) => ({...f, x: f.x * r.k, y: f.y * r.k, w: f.w * r.k, h: f.h * r.k}));
  }

  // Waits until a finger would reach the control; a full-screen ad in the way is closed as a
  // player closes it, once its close button shows.
  // `reach` false waits for it to show only (a text, which takes no touches itself).
  async waitForControl(name, filter = () => true, timeoutMs = 60000, reach = true) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const hit = (await this.probe(name).catch(() => [])).find((f) => (f.reachable || !reach) && filter(f));
      if (hit) return hit;
      const close = (await this.probe('Close').catch(() => []))
        .find((f) => f.reachable && f.path.startsWith('AdOverlay/'));
      if (close) await this.tap(close.x, close.y);
      if (Date.now() > end) throw new Error(`timed out waiting for the control ${name}`);
      await sleep(250);
    }
  }

  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1})),
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', [{x, y}]);
    await sleep(80);
    await this.touch('touchEnd', []);
  }

  async screenshot() {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// RGBA pixels of an 8-bit RGB or RGBA PNG (what chromium writes).
export function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = {2: 3, 6: 4}[body[9]];
      if (body[8] !== 8 || !channels) throw new Error('unsupported PNG');
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(width * height * 4);
  const prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)];
    raw.copy(cur, 0, y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (f === 1) p = a; else if (f === 2) p = b; else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c); p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      cur[i] = (cur[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) px[(y * width + x) * 4 + k] = cur[x * channels + k];
      px[(y * width + x) * 4 + 3] = channels === 4 ? cur[x * channels + 3] : 255;
    }
    cur.copy(prev);
  }
  return {width, height, px};
}
