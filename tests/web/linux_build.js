// The Linux build beside the web edition: on an Xvfb of its own at 1024 x 768 with no window
// manager, in a fresh copy of the pristine book, with SDL's dummy audio.
'use strict';
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');

// Starts Xvfb; start() starts `program` with `options` in `data`, stop() ends both, the program
// first (SIGTERM: it keeps the shown page as the session ends).
async function startLinuxBuild({program, options, pristine, data, runtime}) {
  fs.rmSync(data, {recursive: true, force: true});
  fs.cpSync(pristine, data, {recursive: true});
  fs.mkdirSync(runtime, {recursive: true, mode: 0o700});
  // A display number of its own: Xvfb takes a free one and tells it on file descriptor 3.
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
                     {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start')), 10000);
    xvfb.stdio[3].on('data', chunk => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(':' + text.trim());
      }
    });
    xvfb.on('exit', () => reject(new Error('Xvfb ended')));
  });
  const env = Object.assign({}, process.env,
                            {DISPLAY: display, XDG_RUNTIME_DIR: runtime, SDL_AUDIODRIVER: 'dummy'});
  const run = {env, display, xvfb, quillo: null, started: 0n};
  run.start = () => {
    run.started = process.hrtime.bigint();
    run.quillo = spawn(program, options, {cwd: data, env, stdio: 'ignore'});
  };
  run.click = (x, y) => execFileSync('xdotool', ['mousemove', String(x), String(y), 'click', '1'],
                                     {env});
  run.stop = async () => {
    if (run.quillo !== null && run.quillo.exitCode === null) {
      run.quillo.kill();
      await new Promise(resolve => run.quillo.on('exit', resolve));
    }
    xvfb.kill();
  };
  return run;
}

module.exports = {startLinuxBuild};
