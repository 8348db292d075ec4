// The README's picture of the web edition: the first page, coloured a little, in Chromium at
// 1280 x 800, where the screen is scaled in 4:3 with bars.
//   node make_screenshot.js SITE-FOLDER OUTPUT.png
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [site, output] = process.argv.slice(2).map(p => path.resolve(p));
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function main() {
  const port = 20000 + (process.pid % 20000);
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1'],
                       {cwd: site, stdio: 'ignore'});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillo-web-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--mute-audio'],
    defaultViewport: {width: 1280, height: 800},
    userDataDir: profile
  });
  try {
    const page = await browser.newPage();
    await sleep(500);
    await page.goto(`http://127.0.0.1:${port}/?no-music`);
    await sleep(2000);
    // The screen's 1024 x 768 points as the page shows them.
    const at = async (x, y) => {
      const box = await page.evaluate(() => {
        const r = document.getElementById('view').getBoundingClientRect();
        return [r.left, r.top, r.width / 1024];
      });
      await page.mouse.click(box[0] + x * box[2], box[1] + y * box[2]);
      await sleep(3600);
    };
    await at(514, 563);  // OK
    for (const [swatch, place] of [[[47, 400], [300, 620]], [[980, 400], [510, 280]],
                                   [[980, 140], [180, 180]], [[47, 660], [620, 140]]]) {
      await at(swatch[0], swatch[1]);
      await at(place[0], place[1]);
    }
    await page.screenshot({path: output});
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
