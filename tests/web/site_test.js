// The web edition in Debian's Chromium, served by a plain python3 -m http.server, beside the Linux
// build under Xvfb at 1024 x 768 given the same presses: the intro, OK (which makes the page full
// screen), a tab, a swatch touched, a tap that colours (its sound heard), the About box and Escape
// show the same screens pixel for pixel; the
// coloured page prints through the browser's print, and Save as picture offers it as a PNG file
// with its title; after a reload the page shows its colours
// again and its file equals the Linux build's byte for byte; a second tab is refused; the book
// opens with the server stopped; the address's query sets the language; the tune sounds, its
// MIDI messages those of the Linux build's recording (web_recorded_tune); Q closes the book, and
// the page says so.
//   node site_test.js SITE-FOLDER LINUX-PROGRAM PRISTINE-DATA WORK-FOLDER RECORDED-TUNE-TOOL
'use strict';
const assert = require('assert');
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {startLinuxBuild} = require('./linux_build');
const {settled, sleep} = require('./settled_screen');

const [site, program, pristine, work, recordedTune] =
    process.argv.slice(2).map(p => path.resolve(p));
// The tune's first seconds, compared message for message with the Linux build's recording.
const tuneSeconds = 15;
const width = 1024, height = 768;

// The presses of the scenario: the intro's OK, the third tab, a swatch, then a tap on the page's
// ground.
const presses = {ok: [514, 563], tab: [406, 41], swatch: [242, 726], ground: [300, 620]};
// Keys of the scenario, as xdotool and the browser name them.
const keys = {about: ['i', 'KeyI'], aboutClosed: ['Escape', 'Escape']};
const steps = ['ok', 'tab', 'swatch', 'ground', 'about', 'aboutClosed'];

function freePort() {
  return new Promise(resolve => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const port = server.address().port;
      server.close(() => resolve(port));
    });
  });
}

async function until(what, seconds, done) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(50)) {
    if (await done()) return;
  }
  throw new Error('timed out waiting for ' + what);
}

// The Linux build under Xvfb with no window manager, started in the data folder `name` with
// `options`: its screens as RGB bytes, at the start and after each of `steps` presses.
async function nativeScreens(name, options, steps) {
  const run = await startLinuxBuild({
    program, options, pristine, data: path.join(work, name), runtime: path.join(work, 'runtime')
  });
  const capture = async () => execFileSync(
      'import', ['-display', run.display, '-window', 'root', '-depth', '8', 'rgb:-'],
      {maxBuffer: width * height * 4});
  run.start();
  try {
    const screens = {};
    await sleep(1000);
    screens.intro = await settled(capture);
    for (const step of steps) {
      if (keys[step]) {
        execFileSync('xdotool', ['key', keys[step][0]], {env: run.env});
      } else {
        run.click(presses[step][0], presses[step][1]);
      }
      screens[step] = await settled(capture);
    }
    return screens;
  } finally {
    await run.stop();
  }
}

// The canvas's pixels as RGB bytes.
async function canvasScreen(page) {
  const rgba = Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById('view');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 8192) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
    }
    return btoa(text);
  }), 'base64');
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

// The text of the PNG file's "Title" chunk (tEXt as Latin-1, iTXt as UTF-8), or null.
function pngTitle(png) {
  for (let at = 8; at + 12 <= png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    const keyEnd = body.indexOf(0);
    if ((type === 'tEXt' || type === 'iTXt') && body.toString('latin1', 0, keyEnd) === 'Title') {
      if (type === 'tEXt') return body.toString('latin1', keyEnd + 1);
      const language = body.indexOf(0, keyEnd + 3);
      const translated = body.indexOf(0, language + 1);
      return body.toString('utf8', translated + 1);
    }
    at += 12 + length;
  }
  return null;
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}

function expectSame(name, web, native) {
  const differing = differingPixels(web, native);
  if (differing !== 0) {
    fs.writeFileSync(path.join(work, name + '.web.rgb'), web);
    fs.writeFileSync(path.join(work, name + '.native.rgb'), native);
  }
  assert.strictEqual(differing, 0, `${name}: ${differing} pixels differ from the Linux build's`);
}

async function main() {
  fs.mkdirSync(work, {recursive: true});
  const tuneFolder = path.join(work, 'tune');
  fs.mkdirSync(tuneFolder, {recursive: true});
  fs.copyFileSync(path.join(pristine, 'quill2.mid'), path.join(tuneFolder, 'quill2.mid'));
  const nativeTune = new Promise((resolve, reject) => {
    const tool = spawn(recordedTune, [tuneFolder, String(tuneSeconds)]);
    let text = '';
    tool.stdout.on('data', chunk => text += chunk);
    tool.on('exit', code => code === 0 ? resolve(text.trim().split('\n').map(
        line => line.split(' ').map(Number))) : reject(new Error('web_recorded_tune: ' + code)));
  });
  const native = await nativeScreens('native', ['--no-music'], steps);
  const nativeFrench = await nativeScreens('native-fr', ['--no-music', '--lang', 'fr'], ['ok']);
  assert.notDeepStrictEqual(native.swatch, native.ground, 'the tap coloured nothing natively');

  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1'],
                       {cwd: site, stdio: 'ignore'});
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--mute-audio'],
    defaultViewport: {width, height, hasTouch: true},
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-'))
  });
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', error => errors.push(error.message));
    // The browser's print dialog cannot be answered from here: what it would print is recorded.
    await page.evaluateOnNewDocument(() => {
      window.print = () => {
        window.printed = {
          size: document.getElementById('print-size').textContent,
          sheets: Array.from(document.querySelectorAll('#print .sheet'), sheet => {
            const canvas = document.createElement('canvas');
            canvas.width = sheet.firstChild.naturalWidth;
            canvas.height = sheet.firstChild.naturalHeight;
            const context = canvas.getContext('2d');
            context.drawImage(sheet.firstChild, 0, 0);
            const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
            let coloured = 0;
            for (let i = 0; i < data.length; i += 4) {
              if (data[i] !== data[i + 1] || data[i + 1] !== data[i + 2]) ++coloured;
            }
            return {width: sheet.style.width, height: sheet.style.height, pixels: [canvas.width,
                    canvas.height], coloured: coloured};
          })
        };
      };
    });
    const url = `http://127.0.0.1:${port}/?no-music`;
    await until('the server', 10, async () => {
      try {
        return (await fetch(url)).ok;
      } catch (error) {
        return false;
      }
    });
    await page.goto(url);
    const capture = () => canvasScreen(page);
    expectSame('intro', await settled(capture), native.intro);
    for (const name of steps) {
      if (keys[name]) {
        await page.keyboard.press(keys[name][1]);
      } else if (name === 'swatch') {
        await page.touchscreen.tap(presses[name][0], presses[name][1]);  // touch as the left button
      } else {
        await page.mouse.click(presses[name][0], presses[name][1]);
      }
      // The intro's OK makes the page full screen (the browser allows it during a press).
      if (name === 'ok') {
        await until('full screen', 5, () => page.evaluate(() => document.fullscreenElement !== null));
      }
      // The fill's sound reaches the page's audio output.
      if (name === 'ground') {
        await until('the fill heard', 5, () => page.evaluate(() => {
          const samples = new Float32Array(quilloWeb.output.fftSize);
          quilloWeb.output.getFloatTimeDomainData(samples);
          return samples.some(sample => Math.abs(sample) > 0.01);
        }));
      }
      expectSame(name, await settled(capture), native[name]);
    }

    // P, then Enter in the print dialog: the coloured page goes to the browser's print on a
    // US Letter sheet in landscape (the browser's language is American English), at 300 dpi.
    await page.keyboard.press('p');
    await settled(capture);
    await page.keyboard.press('Enter');
    await until('the print', 20, () => page.evaluate(() => window.printed !== undefined));
    const printed = await page.evaluate(() => window.printed);
    assert.strictEqual(printed.size, '@page { size: 279.4mm 215.9mm; margin: 0; }');
    assert.strictEqual(printed.sheets.length, 1);
    assert.deepStrictEqual(printed.sheets[0].pixels, [3300, 2550]);
    assert.ok(printed.sheets[0].coloured > 100000, 'the printed page lacks the colouring');
    await settled(capture);

    // P again, the print dialog's Save as picture (at its left, level with Cancel) and Enter in
    // the save dialog: the browser offers the coloured page as a PNG file of the name the save
    // dialog gave, "NN Title.png", with the title in its Title chunk.
    const downloads = path.join(work, 'downloads');
    fs.rmSync(downloads, {recursive: true, force: true});
    fs.mkdirSync(downloads, {recursive: true});
    const browserSession = await browser.target().createCDPSession();
    await browserSession.send('Browser.setDownloadBehavior',
                              {behavior: 'allow', downloadPath: downloads});
    await page.keyboard.press('p');
    await settled(capture);
    await page.mouse.click(285, 552);
    await settled(capture);
    await page.keyboard.press('Enter');
    const pictures = () => fs.readdirSync(downloads).filter(name => name.endsWith('.png'));
    await until('the picture', 20, () => pictures().length === 1);
    const pictureName = pictures()[0];
    const title = /^\d\d (.+)\.png$/.exec(pictureName);
    assert.ok(title, `the picture's name: ${pictureName}`);
    const png = fs.readFileSync(path.join(downloads, pictureName));
    assert.strictEqual(pngTitle(png), title[1]);
    const picture = await page.evaluate(async base64 => {
      const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      canvas.getContext('2d').drawImage(image, 0, 0);
      const data = canvas.getContext('2d').getImageData(0, 0, image.width, image.height).data;
      let coloured = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] !== data[i + 1] || data[i + 1] !== data[i + 2]) ++coloured;
      }
      return {width: image.width, height: image.height, coloured: coloured};
    }, png.toString('base64'));
    assert.ok(picture.width > 0 && picture.height > 0, 'the picture has no pixels');
    assert.ok(picture.coloured > 10000, 'the picture lacks the colouring');
    await settled(capture);

    // Leaving the page ends the session as logging out does: the shown page is kept in the
    // browser's storage, byte for byte as the Linux build keeps it, and opens again.
    await page.reload();
    await settled(capture);
    await page.mouse.click(presses.ok[0], presses.ok[1]);
    const reopened = await settled(capture);
    const page0 = [90, 90, 935, 680];  // the page's area of the screen
    const region = screen => {
      const rows = [];
      for (let y = page0[1]; y < page0[3]; ++y) {
        rows.push(screen.subarray((y * width + page0[0]) * 3, (y * width + page0[2]) * 3));
      }
      return Buffer.concat(rows);
    };
    assert.ok(region(reopened).equals(region(native.ground)), 'the reload lost the colouring');
    const kept = Buffer.from(await page.evaluate(
        () => btoa(Array.from(FS.readFile('/book/SaveQL02/p0001.QL2'),
                              byte => String.fromCharCode(byte)).join(''))), 'base64');
    assert.ok(kept.equals(fs.readFileSync(path.join(work, 'native', 'SaveQL02', 'p0001.QL2'))),
              'the page file differs from the one the Linux build wrote');

    // A second tab of the same profile says that the book is open elsewhere, and does not start.
    const second = await browser.newPage();
    await second.goto(url);
    await until('the second tab refused', 10, () => second.evaluate(
        () => document.documentElement.dataset.openElsewhere === 'true' &&
              getComputedStyle(document.getElementById('elsewhere')).display === 'block'));
    assert.strictEqual(await second.evaluate(() => typeof FS !== 'undefined' && FS.cwd()), '/');
    await second.close();

    // With the server stopped, the book still opens (the service worker's copy of the site).
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until('the page under the service worker', 10,
                () => page.evaluate(() => navigator.serviceWorker.controller !== null));
    server.kill();
    await new Promise(resolve => server.on('exit', resolve));
    await page.reload();
    expectSame('offline_intro', await settled(capture), native.intro);

    // The address's query gives the command line's options: the book in French.
    await page.goto(url + '&lang=fr');
    await settled(capture);
    await page.mouse.click(presses.ok[0], presses.ok[1]);
    // (The page itself is the coloured one here, the pristine one there.)
    const withoutPage = screen => {
      const copy = Buffer.from(screen);
      for (let y = page0[1]; y < page0[3]; ++y) {
        copy.fill(0, (y * width + page0[0]) * 3, (y * width + page0[2]) * 3);
      }
      return copy;
    };
    assert.ok(!withoutPage(native.ok).equals(withoutPage(nativeFrench.ok)), 'French looks English');
    expectSame('french_ok', withoutPage(await settled(capture)), withoutPage(nativeFrench.ok));

    // With its music, the tune sounds from the first press, when no effect plays; what the
    // program sends to the synthesizer is what the Linux build sends.
    await page.evaluateOnNewDocument(() => {
      window.quilloMidiRecord = [];
    });
    const tuneStart = Date.now();
    await page.goto(url.replace('?no-music', ''));
    await settled(capture);
    await page.mouse.click(presses.ok[0], presses.ok[1]);
    await until('the tune heard', 15, () => page.evaluate(() => {
      const samples = new Float32Array(quilloWeb.output.fftSize);
      quilloWeb.output.getFloatTimeDomainData(samples);
      return quilloWeb.synth !== null && quilloWeb.effect === null &&
             samples.some(sample => Math.abs(sample) > 0.01);
    }));
    await sleep(tuneStart + tuneSeconds * 1000 - Date.now());
    const sent = await page.evaluate(() => window.quilloMidiRecord);
    const recorded = await nativeTune;
    const common = Math.min(sent.length, recorded.length);
    assert.ok(common >= 0.9 * recorded.length,
              `${sent.length} messages in ${tuneSeconds} s, the Linux build ${recorded.length}`);
    assert.deepStrictEqual(sent.slice(0, common), recorded.slice(0, common));
    console.log(`web site test: the tune's first ${common} MIDI messages equal the Linux build's`);

    // Q ends the program, and the page says in words that it closed.
    await page.keyboard.press('q');
    await until('the page saying the book closed', 10, () => page.evaluate(
        () => getComputedStyle(document.getElementById('closed')).display === 'block'));
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
    server.kill();
  }
  console.log('web site test: passed');
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
