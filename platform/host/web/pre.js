// The page's start of the program (linked in before it): the settings from the address's query,
// the book in the browser's storage, and the font of the platform's own boxes.
var Module = typeof Module !== 'undefined' ? Module : {};
Module['canvas'] = document.getElementById('screen');

// ?lang=fr&no-music&window&KEY=VALUE: the command line's --lang fr, --no-music, --window and
// --KEY=VALUE settings.
Module['arguments'] = (function() {
  var options = [];
  new URLSearchParams(location.search).forEach(function(value, name) {
    if (name === 'lang') {
      options.push('--lang', value);
    } else if (value === '') {
      options.push('--' + name);
    } else {
      options.push('--' + name + '=' + value);
    }
  });
  return options;
})();

// The book is the folder /book, kept in IndexedDB: read before the program starts, the pristine
// pages copied into it where it lacks them, and written back after each file the program wrote
// or renamed or removed there.
var quilloBook = {
  folder: '/book',
  syncing: false,
  again: false,
  written: function(path) { return typeof path === 'string' && path.indexOf('/book/') === 0; },
  save: function() {
    if (quilloBook.syncing) {
      quilloBook.again = true;
      return;
    }
    quilloBook.syncing = true;
    FS.syncfs(false, function(error) {
      quilloBook.syncing = false;
      if (error) console.error('quillo: the book could not be written to the browser storage', error);
      if (quilloBook.again) {
        quilloBook.again = false;
        quilloBook.save();
      }
      document.documentElement.dataset.bookSaved = String(Date.now());
    });
  },
  copyMissing: function(from, to) {
    FS.readdir(from).forEach(function(name) {
      if (name === '.' || name === '..') return;
      var source = from + '/' + name, target = to + '/' + name;
      if (FS.isDir(FS.stat(source).mode)) {
        if (!FS.analyzePath(target).exists) FS.mkdir(target);
        quilloBook.copyMissing(source, target);
      } else if (!FS.analyzePath(target).exists) {
        FS.writeFile(target, FS.readFile(source));
      }
    });
  },
  watch: function() {
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function(stream) {
      var wrote = (stream.flags & 3) !== 0 && quilloBook.written(stream.path);
      var result = close.apply(this, arguments);
      if (wrote) quilloBook.save();
      return result;
    };
    FS.rename = function(from, to) {
      var result = rename.apply(this, arguments);
      if (quilloBook.written(to)) quilloBook.save();
      return result;
    };
    FS.unlink = function(path) {
      var result = unlink.apply(this, arguments);
      if (quilloBook.written(path)) quilloBook.save();
      return result;
    };
  }
};

// After the pristine book's package (quillo.data), which adds its own task first.
(Module['preRun'] = Module['preRun'] || []).push(function() {
  FS.mkdir(quilloBook.folder);
  FS.mount(IDBFS, {}, quilloBook.folder);
  addRunDependency('book');
  FS.syncfs(true, function(error) {
    if (error) console.error('quillo: the book could not be read from the browser storage', error);
    removeRunDependency('book');
  });
  // Once the pristine book (quillo.data) is in place too.
  addOnPreMain(function() {
    quilloBook.copyMissing('/pristine', quilloBook.folder);
    FS.chdir(quilloBook.folder);
    quilloBook.watch();
  });
  addRunDependency('fonts');
  Promise.all(['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'].map(function(file, bold) {
    var face = new FontFace('DejaVu Sans', 'url(fonts/' + file + ')',
                            {weight: bold ? 'bold' : 'normal'});
    document.fonts.add(face);
    return face.load();
  })).catch(function(error) {
    console.error('quillo: the font could not be loaded', error);
  }).then(function() { removeRunDependency('fonts'); });
});

Module['onExit'] = function() { document.documentElement.dataset.closed = 'true'; };
