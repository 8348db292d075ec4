// Waiting for a screen, shared by the web edition's test and its benchmark.
'use strict';

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The screen `capture` gives once it has stopped changing for `quiet` ms (the fill's animation
// ended); throws when it has not within `limit` ms.
async function settled(capture, quiet = 800, limit = 20000) {
  const start = Date.now();
  let last = await capture(), since = Date.now();
  while (Date.now() - start < limit) {
    await sleep(100);
    const now = await capture();
    if (!now.equals(last)) {
      last = now;
      since = Date.now();
    } else if (Date.now() - since >= quiet) {
      return now;
    }
  }
  throw new Error('the screen did not settle');
}

module.exports = {settled, sleep};
