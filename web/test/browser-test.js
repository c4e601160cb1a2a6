// Plays the browser build in headless chromium as a phone would: taps the
// consent button, steers with a finger until the first tutorial step is done,
// reloads the page and checks the game came back on the street with its
// progress and without asking for consent again. Saves a screenshot of each
// stage and prints the numbers of the run (download size, time to the first
// frame, frame times on the street).
//
//   node web/test/browser-test.js [BUILD_DIR]   (default build/web)
//
// puppeteer-core comes from BUILD_DIR/node_modules (scripts/setup web).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const os = require('os');
const {spawnSync} = require('child_process');

const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web'));
const shotsDir = path.join(buildDir, 'browser-test');
const chromium = process.env.UPTOWN_CHROMIUM || '/usr/lib/chromium/chromium';
const puppeteer = require(path.join(buildDir, 'node_modules', 'puppeteer-core'));
const dataDir = '/home/web_user/.local/share/uptown';
// A phone held upright: 390 x 844 CSS pixels at three device pixels each.
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream'
};

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(buildDir, name || 'uptown.html');
    if (!file.startsWith(buildDir + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function fail(message) {
  throw new Error(message);
}

async function waitFor(page, what, predicate, seconds, ...args) {
  try {
    return await page.waitForFunction(predicate, {timeout: seconds * 1000, polling: 100}, ...args);
  } catch (e) {
    fail('timed out waiting for ' + what);
  }
}

// Where a named UI object is, in CSS pixels of the page; null while it is not shown.
async function locate(page, name) {
  return page.evaluate(name => {
    if (!window.Module || !Module.ccall || !Module.uptownFrames) return null;
    const text = Module.ccall('uptown_locate', 'string', ['string'], [name]);
    if (!text) return null;
    const [x, y] = text.split(' ').map(Number);
    const box = Module.canvas.getBoundingClientRect();
    const scale = box.width / Module.canvas.width;
    return {x: box.left + x * scale, y: box.top + y * scale};
  }, name);
}

// Presses a named UI object with a finger, as long as a short tap lasts.
async function tap(page, name, seconds = 20) {
  await waitFor(page, name,
                n => Module.ccall('uptown_locate', 'string', ['string'], [n]), seconds, name);
  const at = await locate(page, name);
  const finger = await page.touchscreen.touchStart(at.x, at.y);
  await new Promise(r => setTimeout(r, 100));
  await finger.end();
  await new Promise(r => setTimeout(r, 400));
}

async function readData(page, file) {
  return page.evaluate((dir, file) => {
    try {
      return new TextDecoder().decode(Module.FS.readFile(dir + '/' + file));
    } catch (e) {
      return '';
    }
  }, dataDir, file);
}

function count(text, part) {
  return text.split(part).length - 1;
}

async function shot(page, name) {
  const file = path.join(shotsDir, name + '.png');
  await page.screenshot({path: file});
  console.log('browser-test: screenshot ' + file);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
}

// Main-thread time of the last frames, and the time between them.
async function frameTimes(page, frames) {
  await page.evaluate(() => { Module.uptownFrameTimes = []; });
  const started = await page.evaluate(() => ({t: performance.now(), n: Module.uptownFrames}));
  await waitFor(page, frames + ' frames', n => Module.uptownFrameTimes.length >= n, 120, frames);
  const end = await page.evaluate(() => ({t: performance.now(), n: Module.uptownFrames}));
  const times = await page.evaluate(() => Module.uptownFrameTimes.slice());
  return {
    medianMs: median(times),
    meanMs: times.reduce((a, b) => a + b, 0) / times.length,
    intervalMs: (end.t - started.t) / (end.n - started.n)
  };
}

async function load(page, log, url) {
  log.length = 0;
  const started = Date.now();
  await page.goto(url, {waitUntil: 'load'});
  await waitFor(page, 'the first frame', () => window.Module && Module.uptownFrames >= 1, 120);
  const firstFrameMs = await page.evaluate(() => Module.uptownFirstFrameAt);
  return {firstFrameMs, wallMs: Date.now() - started};
}

// The desktop build on the same street in the same run, for comparison:
// offscreen at the drawable size the page had, consent tapped, the last 300
// frames (all on the street). Main-thread CPU and wall time per frame.
function desktopFrameTimes(size) {
  const binary = process.env.UPTOWN_DESKTOP ||
                 path.join(buildDir, '..', 'default', 'uptown');
  if (!fs.existsSync(binary)) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'uptown-web-compare-'));
  try {
    const input = path.join(dir, 'accept.json');
    fs.writeFileSync(input, '{"events": [{"t": 0.5, "tap": "AcceptButton"}]}');
    const times = path.join(dir, 'times.txt');
    const run = spawnSync(binary, [
      '--data-dir', path.join(dir, 'data'), '--seconds', '14', '--input', input,
      '--window', `${size.width}x${size.height}`, '--frame-times', times
    ], {env: {...process.env, SDL_VIDEODRIVER: 'offscreen'}, encoding: 'utf8'});
    if (run.status !== 0) return null;
    const rows = fs.readFileSync(times, 'utf8').trim().split('\n').slice(1)
                   .map(l => l.split(' ').map(Number)).slice(-300);
    return {
      cpuMedianMs: median(rows.map(r => r[1])) / 1000,
      wallMedianMs: median(rows.map(r => r[0])) / 1000
    };
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

async function main() {
  fs.mkdirSync(shotsDir, {recursive: true});
  const wasm = fs.readFileSync(path.join(buildDir, 'uptown.wasm'));
  const data = fs.readFileSync(path.join(buildDir, 'uptown.data'));
  const js = fs.readFileSync(path.join(buildDir, 'uptown.js'));
  const gz = b => zlib.gzipSync(b, {level: 9}).length;
  console.log(`browser-test: uptown.wasm ${wasm.length} bytes, ${gz(wasm)} gzipped; ` +
              `uptown.js ${gz(js)} gzipped; uptown.data ${gz(data)} gzipped`);

  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/uptown.html`;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding']
  });
  const log = [];
  try {
    const page = await browser.newPage();
    await page.emulate({
      viewport: phone,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 ' +
                 '(KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36'
    });
    page.on('console', m => log.push(m.text()));
    page.on('pageerror', e => log.push('page error: ' + (e.stack || e.message)));

    // 1. A fresh page: the consent window.
    const first = await load(page, log, url);
    console.log(`browser-test: first frame ${first.firstFrameMs.toFixed(0)} ms after the ` +
                `page started (${first.wallMs} ms from navigation)`);
    await waitFor(page, 'the consent button',
                  () => Module.ccall('uptown_locate', 'string', ['string'], ['AcceptButton']),
                  60);
    await new Promise(r => setTimeout(r, 500));  // let the window finish opening
    await shot(page, '1-consent');
    const accept = await locate(page, 'AcceptButton');
    if (!accept) fail('no consent button');
    await page.touchscreen.tap(accept.x, accept.y);
    await waitFor(page, 'the street', () => true, 1);
    const onStreet = () => log.some(l => l.includes('scene loaded: MAP_Homeless'));
    for (let i = 0; i < 300 && !onStreet(); ++i) await new Promise(r => setTimeout(r, 100));
    if (!onStreet()) fail('the street did not load after consent:\n' + log.join('\n'));
    await new Promise(r => setTimeout(r, 1500));
    await shot(page, '2-street');

    // 2. Steer with one finger (the joystick follows the drag) until the
    // first tutorial step is done; its event lands in the analytics file.
    const cx = phone.width / 2, cy = phone.height * 0.7;
    const finger = await page.touchscreen.touchStart(cx, cy);
    for (let i = 1; i <= 10; ++i) await finger.move(cx + 6 * i, cy + 5 * i);
    let events = '';
    for (let i = 0; i < 200; ++i) {
      events = await readData(page, 'analytics.jsonl');
      if (events.includes('"tutorial"') || /tutorial/i.test(events)) break;
      await new Promise(r => setTimeout(r, 100));
    }
    await shot(page, '3-moved');
    await finger.end();
    if (!/tutorial/i.test(events)) fail('the first tutorial step did not complete:\n' + events);
    const tutorialEvents = count(events, 'tutorial');
    console.log('browser-test: first tutorial step done');

    // The step's save reaches the browser's storage with the next commit.
    const writes = await page.evaluate(() => Module.uptownStorageWrites || 0);
    await waitFor(page, 'the save to reach storage', w => (Module.uptownStorageWrites || 0) > w,
                  30, writes);
    const streetTimes = await frameTimes(page, 300);

    // Hiding the page (another tab, the home screen) stops the frames: the
    // pause save must reach storage from the hide itself.
    const beforeHide = await page.evaluate(() => Module.uptownStorageWrites || 0);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, 'the pause save to reach storage',
                  w => (Module.uptownStorageWrites || 0) > w, 10, beforeHide);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });

    // 3. Reload: back on the street, the step kept, no consent window.
    const second = await load(page, log, url);
    for (let i = 0; i < 300 && !onStreet(); ++i) await new Promise(r => setTimeout(r, 100));
    if (!onStreet()) fail('the street did not come back after the reload:\n' + log.join('\n'));
    for (let i = 0; i < 20; ++i) {
      if (await locate(page, 'AcceptButton')) fail('the consent window came back');
      await new Promise(r => setTimeout(r, 100));
    }
    const kept = await readData(page, 'analytics.jsonl');
    if (count(kept, '"status":"show"') !== 1) fail('consent was asked again:\n' + kept);
    if (count(kept, 'tutorial') < tutorialEvents) fail('the tutorial step was lost:\n' + kept);
    if (!(await readData(page, 'settings.db')).length) fail('no settings.db in browser storage');
    await new Promise(r => setTimeout(r, 1000));
    await shot(page, '4-reloaded');
    const after = await frameTimes(page, 300);
    console.log(`browser-test: reload's first frame ${second.firstFrameMs.toFixed(0)} ms`);
    console.log(`browser-test: street frames in chromium: main thread median ` +
                `${streetTimes.medianMs.toFixed(2)} ms, mean ${streetTimes.meanMs.toFixed(2)} ms, ` +
                `one every ${streetTimes.intervalMs.toFixed(2)} ms; after the reload median ` +
                `${after.medianMs.toFixed(2)} ms, one every ${after.intervalMs.toFixed(2)} ms`);
    // Starting over from the settings: the next game starts in the same page,
    // the old one kept beside the save, both in storage.
    const startWrites = await page.evaluate(() => Module.uptownStorageWrites || 0);
    await tap(page, 'SettingsButton');
    for (let i = 0; i < 3; ++i) await tap(page, 'StartOverButton');
    for (let i = 0; i < 100 && !log.some(l => l.includes('starting over')); ++i)
      await new Promise(r => setTimeout(r, 100));
    if (!log.some(l => l.includes('starting over'))) fail('the game did not start over');
    const framesThen = await page.evaluate(() => Module.uptownFrames);
    await waitFor(page, 'frames of the new game', n => Module.uptownFrames > n + 30, 20,
                  framesThen);
    await waitFor(page, 'the new game to reach storage',
                  w => (Module.uptownStorageWrites || 0) > w, 30, startWrites);
    if (!(await readData(page, 'settings.db.before-start-over-1.json')).length)
      fail('the old game was not kept when starting over');
    await new Promise(r => setTimeout(r, 1000));
    await shot(page, '5-started-over');
    const files = await page.evaluate(
        dir => Module.FS.readdir(dir).filter(f => f[0] !== '.')
                   .map(f => `${f} (${Module.FS.stat(dir + '/' + f).size} bytes)`),
        dataDir);
    console.log('browser-test: the data folder holds ' + files.join(', ') +
                '; the last write to storage took ' +
                (await page.evaluate(() => Module.uptownStorageWriteMs)).toFixed(1) + ' ms');

    // A browser that refuses storage: the game still plays, and says so.
    const refusing = await browser.createBrowserContext();
    const bare = await refusing.newPage();
    await bare.emulate({viewport: phone, userAgent: await page.evaluate(() => navigator.userAgent)});
    await bare.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {value: undefined});
    });
    await load(bare, [], url);
    await waitFor(bare, 'the storage notice',
                  () => document.getElementById('notice').style.display === 'block', 10);
    await new Promise(r => setTimeout(r, 1000));
    await shot(bare, '6-no-storage');
    await refusing.close();

    // A desktop browser: a portrait column in a wide window, the mouse for
    // the consent button and the W key to walk the first tutorial step.
    const desk = await browser.createBrowserContext();
    const wide = await desk.newPage();
    await wide.setViewport({width: 1280, height: 800});
    await load(wide, [], url);
    await waitFor(wide, 'the consent button on the desktop',
                  () => Module.ccall('uptown_locate', 'string', ['string'], ['AcceptButton']),
                  60);
    await new Promise(r => setTimeout(r, 500));
    const button = await locate(wide, 'AcceptButton');
    await wide.mouse.move(button.x, button.y);
    await wide.mouse.down();
    await new Promise(r => setTimeout(r, 150));  // a click as long as a hand makes it
    await wide.mouse.up();
    await waitFor(wide, 'the street on the desktop',
                  () => !Module.ccall('uptown_locate', 'string', ['string'], ['AcceptButton']),
                  20);
    await new Promise(r => setTimeout(r, 1500));
    await wide.keyboard.down('KeyW');
    let walked = '';
    for (let i = 0; i < 100 && !/tutorial/i.test(walked); ++i) {
      await new Promise(r => setTimeout(r, 100));
      walked = await readData(wide, 'analytics.jsonl');
    }
    await wide.keyboard.up('KeyW');
    await shot(wide, '7-desktop-keys');
    await desk.close();
    if (!/tutorial/i.test(walked)) fail('the W key did not walk the first tutorial step');

    const size = await page.evaluate(() => ({width: Module.canvas.width,
                                             height: Module.canvas.height}));
    const desktop = desktopFrameTimes(size);
    if (desktop) {
      console.log(`browser-test: the desktop build on the street at ${size.width}x${size.height}` +
                  `: main thread median ${desktop.cpuMedianMs.toFixed(2)} ms CPU, ` +
                  `${desktop.wallMedianMs.toFixed(2)} ms a frame`);
    }
    const errors = log.filter(l => /page error|\[error\]|error:/i.test(l));
    if (errors.length) fail('errors in the page:\n' + errors.join('\n'));
    if (process.env.UPTOWN_WEB_LOG) console.log('--- page log ---\n' + log.join('\n'));
    console.log('browser-test: passed');
  } catch (e) {
    console.error('browser-test: FAILED: ' + e.message);
    console.error('--- page log ---\n' + log.slice(-60).join('\n'));
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}

main();
