// The browser's side of the web backend (web_host.h): the canvas, the input, the waits, the text.
mergeInto(LibraryManager.library, {
  $quilloWeb__postset: 'quilloWeb.start();',
  $quilloWeb: {
    width: 1024,
    height: 768,
    events: [],
    wakeUp: null,
    timer: 0,
    image: null,
    cursors: {},
    text: null,
    // The Kind of display.h's InputEvent.
    kind: {move: 0, button: 1, key: 2, text: 3, wheel: 4, focusGained: 5, focusLost: 6,
           minimised: 7, restored: 8, sessionEnds: 10},

    wantFullScreen: false,
    audioContext: null,
    output: null,  // where the sounds go: an analyser before the speakers (its level for tests)
    effect: null,

    // The page's audio context, made on first use; the browser starts it at the first press.
    audio: function() {
      if (quilloWeb.audioContext) return quilloWeb.audioContext;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      quilloWeb.audioContext = new Context();
      quilloWeb.output = quilloWeb.audioContext.createAnalyser();
      quilloWeb.output.connect(quilloWeb.audioContext.destination);
      quilloWeb.startSynthesizer(quilloWeb.audioContext);
      return quilloWeb.audioContext;
    },

    // The synthesizer, once its worklet and SoundFont are loaded; until then, and while the
    // audio is not running, notes are dropped (they would all sound at once when it starts) and
    // the channels' settings are kept for when it is there.
    synth: null,
    settings: [],

    startSynthesizer: function(audio) {
      if (typeof JSSynth === 'undefined' || !audio.audioWorklet) return;
      audio.audioWorklet.addModule('synth/libfluidsynth-2.4.6.js').then(function() {
        return audio.audioWorklet.addModule('synth/js-synthesizer.worklet.min.js');
      }).then(function() {
        var synth = new JSSynth.AudioWorkletNodeSynthesizer();
        synth.init(audio.sampleRate);
        synth.createAudioNode(audio).connect(quilloWeb.output);
        return fetch('synth/TimGM6mb.sf2').then(function(response) {
          if (!response.ok) throw new Error('the SoundFont: ' + response.status);
          return response.arrayBuffer();
        }).then(function(soundFont) {
          return synth.loadSFont(soundFont);
        }).then(function() {
          quilloWeb.synth = synth;
          quilloWeb.settings.forEach(function(message) { quilloWeb.midi.apply(null, message); });
          quilloWeb.settings = [];
        });
      }).catch(function(error) {
        console.error('quillo: the synthesizer cannot start', error);
      });
    },

    midi: function(status, data1, data2) {
      var synth = quilloWeb.synth, channel = status & 15, kind = status & 0xF0;
      var audible = synth && quilloWeb.audioContext.state === 'running';
      if (kind === 0x90 || kind === 0x80 || kind === 0xA0) {
        if (!audible) return;
        if (kind === 0x90) synth.midiNoteOn(channel, data1, data2);
        else if (kind === 0x80) synth.midiNoteOff(channel, data1);
        else synth.midiKeyPressure(channel, data1, data2);
        return;
      }
      if (!synth) {
        quilloWeb.settings.push([status, data1, data2]);
        return;
      }
      if (kind === 0xB0) synth.midiControl(channel, data1, data2);
      else if (kind === 0xC0) synth.midiProgramChange(channel, data1);
      else if (kind === 0xD0) synth.midiChannelPressure(channel, data1);
      else if (kind === 0xE0) synth.midiPitchBend(channel, data1 | (data2 << 7));
    },

    resumeAudio: function() {
      var audio = quilloWeb.audio();
      if (audio && audio.state === 'suspended') audio.resume();
    },

    stopEffect: function() {
      if (!quilloWeb.effect) return;
      quilloWeb.effect.onended = null;
      quilloWeb.effect.stop();
      quilloWeb.effect = null;
    },

    canvas: function() { return Module['canvas']; },

    // A canvas of the program's pixels 0xAARRGGBB (`opaque`: 0x00RRGGBB), rows top-down.
    picture: function(pixels, width, height, opaque) {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      var context = canvas.getContext('2d');
      var image = context.createImageData(width, height);
      for (var i = 0; i < width * height; ++i) {
        var pixel = HEAPU32[(pixels >> 2) + i];
        image.data[i * 4] = (pixel >>> 16) & 255;
        image.data[i * 4 + 1] = (pixel >>> 8) & 255;
        image.data[i * 4 + 2] = pixel & 255;
        image.data[i * 4 + 3] = opaque ? 255 : pixel >>> 24;
      }
      context.putImageData(image, 0, 0);
      return canvas;
    },

    // The PNG file `png` with a "Title" chunk holding `title` after its header (none if empty).
    withTitle: function(png, title) {
      if (!title) return png;
      var latin1 = true;
      for (var i = 0; i < title.length; ++i) latin1 = latin1 && title.charCodeAt(i) < 256;
      var body = [];
      var push = function(bytes) { for (var j = 0; j < bytes.length; ++j) body.push(bytes[j]); };
      push([0x54, 0x69, 0x74, 0x6c, 0x65, 0]);  // "Title", then the keyword's end
      if (latin1) {
        for (var k = 0; k < title.length; ++k) body.push(title.charCodeAt(k));
      } else {
        push([0, 0, 0, 0]);  // not compressed; no language, no translated keyword
        push(new TextEncoder().encode(title));
      }
      var type = latin1 ? [0x74, 0x45, 0x58, 0x74] : [0x69, 0x54, 0x58, 0x74];  // tEXt, iTXt
      var chunk = new Uint8Array(12 + body.length);
      var view = new DataView(chunk.buffer);
      view.setUint32(0, body.length);
      chunk.set(type, 4);
      chunk.set(body, 8);
      var crc = 0xffffffff;
      for (var n = 4; n < 8 + body.length; ++n) {
        crc ^= chunk[n];
        for (var bit = 0; bit < 8; ++bit) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
      }
      view.setUint32(8 + body.length, (crc ^ 0xffffffff) >>> 0);
      // The signature (8 bytes) and IHDR (25 bytes) come first.
      var out = new Uint8Array(png.length + chunk.length);
      out.set(png.subarray(0, 33), 0);
      out.set(chunk, 33);
      out.set(png.subarray(33), 33 + chunk.length);
      return out;
    },

    fullScreen: function() {
      if (!quilloWeb.wantFullScreen || document.fullscreenElement) return;
      if (!navigator.userActivation || navigator.userActivation.isActive) {
        document.documentElement.requestFullscreen().catch(function() {});
      }
    },

    // What the page shows: the screen (the program's 1024 x 768 canvas, not shown itself) in the
    // largest 4:3 area of the page, the rest black bars, sharp at any factor as on the desktop:
    // nearest neighbour up to the next whole multiple (the `sharp` canvas), then linear down to
    // the view's own device pixels.
    view: function() { return document.getElementById('view'); },
    sharp: null,
    multiple: 0,
    dirty: null,  // the screen's area not yet on the sharp canvas: [left, top, right, bottom]
    shown: false,  // a frame is asked for

    fit: function() {
      var view = quilloWeb.view(), ratio = window.devicePixelRatio || 1;
      var scale = Math.min(window.innerWidth / quilloWeb.width, window.innerHeight / quilloWeb.height);
      var w = Math.floor(quilloWeb.width * scale), h = Math.floor(quilloWeb.height * scale);
      view.style.width = w + 'px';
      view.style.height = h + 'px';
      view.width = Math.max(1, Math.round(w * ratio));
      view.height = Math.max(1, Math.round(h * ratio));
      var multiple = Math.max(1, Math.ceil(view.width / quilloWeb.width));
      if (multiple !== quilloWeb.multiple) {
        quilloWeb.multiple = multiple;
        quilloWeb.sharp = document.createElement('canvas');
        quilloWeb.sharp.width = quilloWeb.width * multiple;
        quilloWeb.sharp.height = quilloWeb.height * multiple;
      }
      quilloWeb.changed(0, 0, quilloWeb.width, quilloWeb.height);
    },

    changed: function(left, top, right, bottom) {
      var d = quilloWeb.dirty;
      quilloWeb.dirty = d ? [Math.min(d[0], left), Math.min(d[1], top), Math.max(d[2], right),
                             Math.max(d[3], bottom)]
                          : [left, top, right, bottom];
      if (quilloWeb.shown) return;
      quilloWeb.shown = true;
      requestAnimationFrame(quilloWeb.show);
    },

    show: function() {
      quilloWeb.shown = false;
      var d = quilloWeb.dirty, n = quilloWeb.multiple, view = quilloWeb.view();
      quilloWeb.dirty = null;
      if (!d) return;
      var sharp = quilloWeb.sharp.getContext('2d');
      sharp.imageSmoothingEnabled = false;
      sharp.drawImage(quilloWeb.canvas(), d[0], d[1], d[2] - d[0], d[3] - d[1], d[0] * n, d[1] * n,
                      (d[2] - d[0]) * n, (d[3] - d[1]) * n);
      var context = view.getContext('2d');
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'low';
      context.drawImage(quilloWeb.sharp, 0, 0, view.width, view.height);
    },

    push: function(event) {
      quilloWeb.events.push(event);
      if (quilloWeb.wakeUp) {
        var wakeUp = quilloWeb.wakeUp;
        quilloWeb.wakeUp = null;
        clearTimeout(quilloWeb.timer);
        wakeUp();
      }
    },

    // The pointer's place on the screen, 0..1023 and 0..767.
    place: function(e) {
      var box = quilloWeb.view().getBoundingClientRect();
      var x = Math.floor((e.clientX - box.left) * quilloWeb.width / box.width);
      var y = Math.floor((e.clientY - box.top) * quilloWeb.height / box.height);
      return [Math.max(0, Math.min(quilloWeb.width - 1, x)),
              Math.max(0, Math.min(quilloWeb.height - 1, y))];
    },

    // Touch and pen press as the left button; the mouse's middle and right buttons are 2 and 1.
    button: function(e) {
      if (e.pointerType !== 'mouse') return 0;
      return e.button === 1 ? 2 : e.button === 2 ? 1 : 0;
    },

    // Windows virtual-key code and PC scan code of a key: letters and digits by what they print
    // in the keyboard's layout, other keys by their place.
    keys: {
      Backspace: [0x08, 0x0E], Tab: [0x09, 0x0F], Enter: [0x0D, 0x1C], NumpadEnter: [0x0D, 0x1C, 1],
      ShiftLeft: [0x10, 0x2A], ShiftRight: [0x10, 0x36], ControlLeft: [0x11, 0x1D],
      ControlRight: [0x11, 0x1D, 1], AltLeft: [0x12, 0x38], AltRight: [0x12, 0x38, 1],
      Pause: [0x13, 0x45], CapsLock: [0x14, 0x3A], Escape: [0x1B, 0x01], Space: [0x20, 0x39],
      PageUp: [0x21, 0x49, 1], PageDown: [0x22, 0x51, 1], End: [0x23, 0x4F, 1],
      Home: [0x24, 0x47, 1], ArrowLeft: [0x25, 0x4B, 1], ArrowUp: [0x26, 0x48, 1],
      ArrowRight: [0x27, 0x4D, 1], ArrowDown: [0x28, 0x50, 1], Insert: [0x2D, 0x52, 1],
      Delete: [0x2E, 0x53, 1], F1: [0x70, 0x3B], F2: [0x71, 0x3C], F3: [0x72, 0x3D],
      F4: [0x73, 0x3E], F5: [0x74, 0x3F], F6: [0x75, 0x40], F7: [0x76, 0x41], F8: [0x77, 0x42],
      F9: [0x78, 0x43], F10: [0x79, 0x44], F11: [0x7A, 0x57], F12: [0x7B, 0x58]
    },

    key: function(e, down) {
      var found = quilloWeb.keys[e.code];
      var vk = 0, scan = 0, extended = 0;
      if (found) {
        vk = found[0]; scan = found[1]; extended = found[2] || 0;
      } else if (e.key.length === 1 && /[a-z0-9]/i.test(e.key)) {
        vk = e.key.toUpperCase().charCodeAt(0);
      } else if (/^(Key[A-Z]|Digit[0-9])$/.test(e.code)) {
        vk = e.code.charCodeAt(e.code.length - 1);
      }
      if (vk === 0) return;
      e.preventDefault();
      quilloWeb.push([quilloWeb.kind.key, 0, 0, 0, down ? 1 : 0, vk, scan, extended, '']);
      if (down && e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
        quilloWeb.push([quilloWeb.kind.text, 0, 0, 0, 0, 0, 0, 0, e.key]);
      }
    },

    start: function() {
      var screen = quilloWeb.canvas(), canvas = quilloWeb.view();
      screen.width = quilloWeb.width;
      screen.height = quilloWeb.height;
      quilloWeb.context = screen.getContext('2d');
      quilloWeb.fit();
      window.addEventListener('resize', quilloWeb.fit);
      var pointer = function(kind, down) {
        return function(e) {
          var at = quilloWeb.place(e);
          if (kind === quilloWeb.kind.button) {
            e.preventDefault();
            if (down) canvas.setPointerCapture(e.pointerId);
          }
          quilloWeb.push([kind, at[0], at[1], quilloWeb.button(e), down ? 1 : 0, 0, 0, 0, '']);
        };
      };
      canvas.addEventListener('pointerdown', pointer(quilloWeb.kind.button, true));
      canvas.addEventListener('pointerup', pointer(quilloWeb.kind.button, false));
      canvas.addEventListener('pointerup', quilloWeb.fullScreen);
      canvas.addEventListener('pointerdown', quilloWeb.resumeAudio);
      window.addEventListener('keydown', quilloWeb.resumeAudio);
      window.addEventListener('keyup', quilloWeb.fullScreen);
      canvas.addEventListener('pointermove', pointer(quilloWeb.kind.move, false));
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      canvas.addEventListener('wheel', function(e) {
        e.preventDefault();
        var at = quilloWeb.place(e);
        quilloWeb.push([quilloWeb.kind.wheel, at[0], at[1], e.deltaY < 0 ? 1 : -1, 0, 0, 0, 0, '']);
      }, {passive: false});
      window.addEventListener('keydown', function(e) { quilloWeb.key(e, true); });
      window.addEventListener('keyup', function(e) { quilloWeb.key(e, false); });
      window.addEventListener('focus', function() {
        quilloWeb.push([quilloWeb.kind.focusGained, 0, 0, 0, 0, 0, 0, 0, '']);
      });
      window.addEventListener('blur', function() {
        quilloWeb.push([quilloWeb.kind.focusLost, 0, 0, 0, 0, 0, 0, 0, '']);
      });
      // Closing or reloading the tab ends the session as logging out does: the program keeps the
      // shown page, here while the page is still there (the wait ends at once, within this call).
      window.addEventListener('pagehide', function() {
        quilloWeb.push([quilloWeb.kind.sessionEnds, 0, 0, 0, 0, 0, 0, 0, '']);
      });
      // A page brought back from the browser's cache of closed pages starts again.
      window.addEventListener('pageshow', function(e) {
        if (e.persisted) location.reload();
      });
      document.addEventListener('visibilitychange', function() {
        var kind = document.hidden ? quilloWeb.kind.minimised : quilloWeb.kind.restored;
        quilloWeb.push([kind, 0, 0, 0, 0, 0, 0, 0, '']);
      });
    }
  },

  quillo_web_draw__deps: ['$quilloWeb'],
  quillo_web_draw: function(rgba, left, top, right, bottom) {
    var size = quilloWeb.width * quilloWeb.height * 4;
    var image = quilloWeb.image;
    // A new view whenever the memory grew (the old buffer is detached) or the pixels moved.
    if (!image || image.data.buffer !== HEAPU8.buffer || quilloWeb.imageAt !== rgba) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, size), quilloWeb.width,
                            quilloWeb.height);
      quilloWeb.image = image;
      quilloWeb.imageAt = rgba;
    }
    quilloWeb.context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
    quilloWeb.changed(left, top, right, bottom);
    // Milliseconds from the navigation to the first frame (bench/web).
    if (quilloWeb.firstFrameAt === undefined) quilloWeb.firstFrameAt = performance.now();
  },

  quillo_web_set_visible__deps: ['$quilloWeb'],
  quillo_web_set_visible: function(visible) {
    quilloWeb.view().style.visibility = visible ? 'visible' : 'hidden';
  },

  quillo_web_take_event__deps: ['$quilloWeb'],
  quillo_web_take_event: function(fields, text, size) {
    var event = quilloWeb.events.shift();
    if (!event) return 0;
    for (var i = 0; i < 8; ++i) HEAP32[(fields >> 2) + i] = event[i];
    stringToUTF8(event[8], text, size);
    return 1;
  },

  quillo_web_wait__deps: ['$quilloWeb'],
  quillo_web_wait: function(milliseconds) {
    // Not while the program's stack is being restored after a wait, which must end in handleSleep.
    if (Asyncify.state === Asyncify.State.Normal && quilloWeb.events.length > 0) return;
    Asyncify.handleSleep(function(wakeUp) {
      quilloWeb.wakeUp = wakeUp;
      if (milliseconds >= 0) {
        quilloWeb.timer = setTimeout(function() {
          quilloWeb.wakeUp = null;
          wakeUp();
        }, milliseconds);
      }
    });
  },

  quillo_web_play_effect__deps: ['$quilloWeb'],
  quillo_web_play_effect: function(samples, frames, channels, rate, loop) {
    var audio = quilloWeb.audio();
    if (!audio) return;
    quilloWeb.stopEffect();
    var buffer = audio.createBuffer(channels, frames, rate);
    for (var c = 0; c < channels; ++c) {
      var channel = buffer.getChannelData(c);
      for (var i = 0; i < frames; ++i) channel[i] = HEAPF32[(samples >> 2) + i * channels + c];
    }
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.loop = loop !== 0;
    source.connect(quilloWeb.output);
    source.onended = function() {
      if (quilloWeb.effect === source) quilloWeb.effect = null;
    };
    source.start();
    quilloWeb.effect = source;
  },

  quillo_web_stop_effect__deps: ['$quilloWeb'],
  quillo_web_stop_effect: function() { quilloWeb.stopEffect(); },

  quillo_web_midi_send__deps: ['$quilloWeb'],
  quillo_web_midi_send: function(status, data1, data2) {
    // What the program sent, kept where a test asked for it by setting quilloMidiRecord.
    if (window.quilloMidiRecord) window.quilloMidiRecord.push([status, data1, data2]);
    if (quilloWeb.audio()) quilloWeb.midi(status, data1, data2);
  },

  quillo_web_midi_reset__deps: ['$quilloWeb'],
  quillo_web_midi_reset: function() {
    if (quilloWeb.synth) quilloWeb.synth.midiAllSoundsOff();
  },

  // Each page an image on a sheet of its own, at the printable area; the page's other content is
  // hidden from the print (index.html), and the sheets go once the print is done.
  quillo_web_print_begin: function(title, width, length, left, right, top, bottom) {
    var sheets = document.getElementById('print');
    sheets.textContent = '';
    sheets.dataset.title = UTF8ToString(title);
    sheets.sheet = {width: width / 100, length: length / 100, left: left / 100,
                    right: right / 100, top: top / 100, bottom: bottom / 100};
  },

  quillo_web_print_page__deps: ['$quilloWeb'],
  quillo_web_print_page: function(pixels, width, height, landscape) {
    var sheets = document.getElementById('print'), s = sheets.sheet;
    // Landscape: the sheet turned a quarter counter-clockwise.
    var m = landscape ? {w: s.length, h: s.width, left: s.top, right: s.bottom, top: s.right,
                         bottom: s.left}
                      : {w: s.width, h: s.length, left: s.left, right: s.right, top: s.top,
                         bottom: s.bottom};
    var canvas = quilloWeb.picture(pixels, width, height, true);
    var sheet = document.createElement('div');
    sheet.className = 'sheet';
    sheet.style.width = m.w + 'mm';
    sheet.style.height = m.h + 'mm';
    var picture = document.createElement('img');
    picture.src = canvas.toDataURL('image/png');
    picture.style.left = m.left + 'mm';
    picture.style.top = m.top + 'mm';
    picture.style.width = (m.w - m.left - m.right) + 'mm';
    picture.style.height = (m.h - m.top - m.bottom) + 'mm';
    sheet.appendChild(picture);
    sheets.appendChild(sheet);
    if (!sheets.pageSize) sheets.pageSize = m.w + 'mm ' + m.h + 'mm';
  },

  quillo_web_print_end: function() {
    var sheets = document.getElementById('print');
    var style = document.getElementById('print-size');
    style.textContent = '@page { size: ' + sheets.pageSize + '; margin: 0; }';
    sheets.pageSize = null;
    var title = document.title;
    document.title = sheets.dataset.title;
    window.addEventListener('afterprint', function() {
      sheets.textContent = '';
      document.title = title;
    }, {once: true});
    // The images are data addresses: decoded before the print lays them out.
    Promise.all(Array.prototype.map.call(sheets.querySelectorAll('img'), function(picture) {
      return picture.decode();
    })).then(function() { window.print(); });
  },

  // The picture encoded by the browser's canvas as PNG, its title in a chunk after the header
  // (tEXt where Latin-1 holds it, else iTXt), stored at `path` in the program's files; offered as
  // a download once the program puts it in place (pre.js). Wakes the program with 0, or EIO when
  // the browser could not encode it (emscripten's errno numbers).
  quillo_web_save_png__deps: ['$quilloWeb'],
  quillo_web_save_png: function(rgb, width, height, title, path) {
    var text = UTF8ToString(title), file = UTF8ToString(path);
    return Asyncify.handleSleep(function(wakeUp) {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      var context = canvas.getContext('2d');
      var image = context.createImageData(width, height);
      for (var i = 0; i < width * height; ++i) {
        image.data[i * 4] = HEAPU8[rgb + i * 3];
        image.data[i * 4 + 1] = HEAPU8[rgb + i * 3 + 1];
        image.data[i * 4 + 2] = HEAPU8[rgb + i * 3 + 2];
        image.data[i * 4 + 3] = 255;
      }
      context.putImageData(image, 0, 0);
      canvas.toBlob(function(blob) {
        if (!blob) {
          wakeUp(29);  // EIO
          return;
        }
        blob.arrayBuffer().then(function(encoded) {
          var png = quilloWeb.withTitle(new Uint8Array(encoded), text);
          try {
            FS.writeFile(file, png);
          } catch (error) {
            wakeUp(error.errno || 29);
            return;
          }
          quilloPictures.written[PATH_FS.resolve(file)] = png;
          wakeUp(0);
        }, function() { wakeUp(29); });
      }, 'image/png');
    });
  },

  quillo_web_set_title: function(title) { document.title = UTF8ToString(title); },

  quillo_web_show_cursor__deps: ['$quilloWeb'],
  quillo_web_show_cursor: function(kind, image) {
    var cursor = ['none', 'default', 'wait', quilloWeb.cursors[image] || 'default'][kind];
    quilloWeb.view().style.cursor = cursor;
  },

  quillo_web_cursor_image__deps: ['$quilloWeb'],
  quillo_web_cursor_image: function(image, pixels, width, height, hotX, hotY) {
    var canvas = quilloWeb.picture(pixels, width, height, false);
    quilloWeb.cursors[image] = 'url(' + canvas.toDataURL() + ') ' + hotX + ' ' + hotY + ', default';
  },

  quillo_web_forget_cursor_image__deps: ['$quilloWeb'],
  quillo_web_forget_cursor_image: function(image) { delete quilloWeb.cursors[image]; },

  // A browser grants full screen only during a press: asked for before one, it comes with the
  // next (the intro's OK).
  quillo_web_enter_full_screen__deps: ['$quilloWeb'],
  quillo_web_enter_full_screen: function() {
    if (!document.documentElement.requestFullscreen) return 0;
    quilloWeb.wantFullScreen = true;
    quilloWeb.fullScreen();
    return 1;
  },

  quillo_web_leave_full_screen__deps: ['$quilloWeb'],
  quillo_web_leave_full_screen: function() {
    quilloWeb.wantFullScreen = false;
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
  },

  // Lines broken at line feeds, and at spaces to fit maxWidth, each centred; the coverage is the
  // alpha of white text.
  quillo_web_render_text__deps: ['$quilloWeb'],
  quillo_web_render_text: function(utf8, pixelHeight, bold, maxWidth, width, height) {
    var canvas = document.createElement('canvas');
    var context = canvas.getContext('2d');
    var font = (bold ? 'bold ' : '') + pixelHeight + 'px "DejaVu Sans"';
    context.font = font;
    var lines = [];
    UTF8ToString(utf8).split('\n').forEach(function(paragraph) {
      var line = '';
      paragraph.split(' ').forEach(function(word) {
        var longer = line === '' ? word : line + ' ' + word;
        if (maxWidth > 0 && line !== '' && context.measureText(longer).width > maxWidth) {
          lines.push(line);
          line = word;
        } else {
          line = longer;
        }
      });
      lines.push(line);
    });
    var metrics = context.measureText('Hg');
    var ascent = Math.ceil(metrics.fontBoundingBoxAscent || pixelHeight * 0.93);
    var descent = Math.ceil(metrics.fontBoundingBoxDescent || pixelHeight * 0.24);
    var lineHeight = ascent + descent;
    var w = 1;
    lines.forEach(function(line) { w = Math.max(w, Math.ceil(context.measureText(line).width)); });
    canvas.width = w;
    canvas.height = lineHeight * lines.length;
    context.font = font;
    context.fillStyle = '#fff';
    context.textBaseline = 'alphabetic';
    context.textAlign = 'center';
    lines.forEach(function(line, i) { context.fillText(line, w / 2, i * lineHeight + ascent); });
    quilloWeb.text = context.getImageData(0, 0, canvas.width, canvas.height);
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
  },

  quillo_web_take_text__deps: ['$quilloWeb'],
  quillo_web_take_text: function(coverage) {
    var data = quilloWeb.text.data;
    for (var i = 0; i < data.length / 4; ++i) HEAPU8[coverage + i] = data[i * 4 + 3];
    quilloWeb.text = null;
  }
});
