// The web edition against the Linux build in the same run, in Debian's Chromium:
// - the download of a first visit, gzipped (at most 8 MB with the SoundFont), and what a second
//   visit takes from the network (nothing);
// - navigation to the first frame against the Linux build's exec to its first frame under Xvfb
//   (at most 3x), on a first visit and a second;
// - the fill's pacing (a frame each 15.625 ms clock interrupt on the Linux build), and a whole
//   fill's CPU, every process of the browser, against the Linux build's and its X
//   server's (at most 2x).
//   node site_bench.js SITE-FOLDER LINUX-PROGRAM PRISTINE-DATA WORK-FOLDER
'use strict';
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));
const {startLinuxBuild} = require('../../tests/web/linux_build');
const {settled, sleep} = require('../../tests/web/settled_screen');

const [site, program, pristine, work] = process.argv.slice(2).map(p => path.resolve(p));
const width = 1024, height = 768;
const ok = [514, 563], region = [300, 620];
// A whole fill (about 3.1 s) and its save, watched without taking screenshots meanwhile.
const fillWindow = 4500;
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString());

// CPU seconds of `pid` and every process below it, in all and by Chromium's process type.
function treeCpuByType(pid) {
  const children = {};
  let own = {};
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      (children[parent] = children[parent] || []).push(Number(entry));
      own[entry] = (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
    } catch (error) {
      // The process ended meanwhile.
    }
  }
  const byType = {all: 0};
  const walk = p => {
    let type = 'browser';
    try {
      const found = fs.readFileSync(`/proc/${p}/cmdline`, 'utf8').match(/--type=([a-z-]+)/);
      if (found) type = found[1];
    } catch (error) {
      // The process ended meanwhile.
    }
    byType.all += own[p] || 0;
    byType[type] = (byType[type] || 0) + (own[p] || 0);
    (children[p] || []).forEach(walk);
  };
  walk(pid);
  return byType;
}

const treeCpu = pid => treeCpuByType(pid).all;

function download() {
  const worker = fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8');
  const files = JSON.parse(worker.match(/const files = (\[.*\]);/)[1].replace(/'/g, '"'))
                    .filter(file => file !== './')
                    .concat(['./service-worker.js']);
  let all = 0, soundFont = 0;
  for (const file of files) {
    const size = zlib.gzipSync(fs.readFileSync(path.join(site, file)), {level: 9}).length;
    all += size;
    if (file.endsWith('.sf2')) soundFont += size;
  }
  const index = zlib.gzipSync(fs.readFileSync(path.join(site, 'index.html')), {level: 9}).length;
  return {all: all + index, soundFont};
}

async function nativeRun() {
  const run = await startLinuxBuild({
    program, options: ['--no-music'], pristine, data: path.join(work, 'bench-native'),
    runtime: path.join(work, 'bench-runtime')
  });
  try {
    const capture = async () => execFileSync('xwd', ['-display', run.display, '-root', '-silent'],
                                             {maxBuffer: 8 << 20});
    const blank = await capture();
    run.start();
    let firstFrame = null;
    while (firstFrame === null) {
      const screen = await capture();
      if (!screen.equals(blank)) firstFrame = Number(process.hrtime.bigint() - run.started) / 1e6;
    }
    await settled(capture);
    run.click(ok[0], ok[1]);
    await settled(capture);
    const cpu = () => treeCpu(run.quillo.pid) + treeCpu(run.xvfb.pid);
    const before = cpu();
    run.click(region[0], region[1]);
    await sleep(fillWindow);
    const fillCpu = cpu() - before;
    if ((await capture()).equals(blank)) throw new Error('the Linux build showed nothing');
    return {firstFrame, fillCpu};
  } finally {
    await run.stop();
  }
}

async function webRun() {
  const port = 30000 + (process.pid % 20000);
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1'],
                       {cwd: site, stdio: 'ignore'});
  await sleep(700);
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--mute-audio'],
    defaultViewport: {width, height},
    userDataDir: fs.mkdtempSync(path.join(work, 'bench-profile-'))
  });
  try {
    const page = await browser.newPage();
    const url = `http://127.0.0.1:${port}/?no-music`;
    const firstFrame = async () => {
      for (;;) {
        const at = await page.evaluate(() => quilloWeb.firstFrameAt);
        if (at !== undefined) return at;
        await sleep(20);
      }
    };
    await page.goto(url);
    const firstVisit = await firstFrame();
    await page.evaluate(() => navigator.serviceWorker.ready);
    for (let i = 0; i < 100; ++i) {
      if (await page.evaluate(() => navigator.serviceWorker.controller !== null)) break;
      await sleep(50);
    }
    // A second visit: what does not come from the service worker comes from the network.
    const fromNetwork = [];
    page.on('response', response => {
      if (!response.fromServiceWorker() && !response.fromCache()) {
        fromNetwork.push(`${response.status()} ${response.url()}`);
      }
    });
    await page.goto(url);
    const secondVisit = await firstFrame();
    const capture = async () => Buffer.from(await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let sum = 0;
      for (let i = 0; i < data.length; i += 4) sum = (sum * 31 + data[i] + data[i + 1] * 7) >>> 0;
      return String(sum);
    }));
    await settled(capture);
    await page.mouse.click(ok[0], ok[1]);
    await settled(capture);
    const pid = browser.process().pid;
    // The fill's frames: the times of the draws, those within 2 ms of another one frame.
    await page.evaluate(() => {
      const context = quilloWeb.context, draw = context.putImageData;
      window.drawTimes = [];
      context.putImageData = function() {
        window.drawTimes.push(performance.now());
        return draw.apply(this, arguments);
      };
    });
    const before = treeCpuByType(pid);
    await page.mouse.click(region[0], region[1]);
    await sleep(fillWindow);
    const after = treeCpuByType(pid);
    const frames = await page.evaluate(() => {
      const times = window.drawTimes.filter((t, i, all) => i === 0 || t - all[i - 1] > 2);
      return {count: times.length, span: times[times.length - 1] - times[0]};
    });
    const fillCpu = after.all - before.all;
    const byType = Object.keys(after).filter(type => type !== 'all')
                       .map(type => `${type} ${(after[type] - (before[type] || 0)).toFixed(2)} s`)
                       .join(', ');
    return {firstVisit, secondVisit, fromNetwork, fillCpu, byType, frames};
  } finally {
    await browser.close();
    server.kill();
  }
}

async function main() {
  fs.mkdirSync(work, {recursive: true});
  const size = download();
  console.log(`download on a first visit, gzipped: ${(size.all / 1e6).toFixed(2)} MB ` +
              `(${((size.all - size.soundFont) / 1e6).toFixed(2)} MB without the SoundFont); ` +
              'target: at most 8 MB');
  const native = await nativeRun();
  const web = await webRun();
  console.log(`second visit from the network: ${web.fromNetwork.length} responses ` +
              `${JSON.stringify(web.fromNetwork)}; target: none`);
  console.log(`first frame: web ${web.firstVisit.toFixed(0)} ms from navigation on a first visit, ` +
              `${web.secondVisit.toFixed(0)} ms on a second; Linux build ` +
              `${native.firstFrame.toFixed(0)} ms from exec; ratios ` +
              `${(web.firstVisit / native.firstFrame).toFixed(2)}x and ` +
              `${(web.secondVisit / native.firstFrame).toFixed(2)}x; target: at most 3x`);
  console.log(`the fill's pacing on the web: ${web.frames.count} frames over ` +
              `${web.frames.span.toFixed(0)} ms, one each ` +
              `${(web.frames.span / (web.frames.count - 1)).toFixed(2)} ms; the Linux build's: one ` +
              'each clock interrupt, 15.625 ms (199 frames in 3094 ms for a blank page)');
  console.log(`a whole fill's CPU, the ${fillWindow / 1000} s from the tap: web ${web.fillCpu.toFixed(2)} s (every browser process: ${web.byType}), ` +
              `Linux build ${native.fillCpu.toFixed(2)} s (program and X server); ratio ` +
              `${(web.fillCpu / native.fillCpu).toFixed(2)}x; target: at most 2x`);
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
