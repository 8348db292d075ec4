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

// The sheet the printer lays pages out for: US Letter where the language's region uses it, A4
// elsewhere (the C library knows no locale's paper).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var region = (navigator.language || '').split('-')[1] || '';
  ENV['PAPERSIZE'] = /^(US|CA|MX|PH|CL|CO|VE|PR|GT|CR|PA|DO|SV|NI|HN)$/i.test(region) ? 'letter' : 'a4';
});

// The book is the folder /book, kept in an IndexedDB store of its files: read before the program
// starts, the pristine pages copied into it where it lacks them, and each file the program
// wrote, renamed or removed there stored at once, in a transaction begun within the call (so that
// a save as the tab closes is kept too).
var quilloBook = {
  folder: '/book',
  database: null,
  inBook: function(path) { return typeof path === 'string' && path.indexOf('/book/') === 0; },
  change: function(operate) {
    var transaction = quilloBook.database.transaction('files', 'readwrite');
    operate(transaction.objectStore('files'));
    // Sent now rather than at the end of this task, which a closing tab may not reach.
    if (transaction.commit) transaction.commit();
    transaction.oncomplete = function() {
      document.documentElement.dataset.bookSaved = String(Date.now());
    };
    transaction.onerror = function() {
      console.error('quillo: the book could not be written to the browser storage',
                    transaction.error);
    };
  },
  store: function(path) {
    var data = FS.readFile(path);
    quilloBook.change(function(files) { files.put(data, path); });
  },
  open: function(done) {
    var request = indexedDB.open('quillo-book', 1);
    request.onupgradeneeded = function() { request.result.createObjectStore('files'); };
    request.onerror = function() {
      console.error('quillo: the browser storage cannot be opened', request.error);
      done();
    };
    request.onsuccess = function() {
      quilloBook.database = request.result;
      var files = quilloBook.database.transaction('files').objectStore('files');
      var cursor = files.openCursor();
      cursor.onsuccess = function() {
        var entry = cursor.result;
        if (!entry) return done();
        var folder = PATH.dirname(entry.key);
        if (!FS.analyzePath(folder).exists) FS.mkdirTree(folder);
        FS.writeFile(entry.key, entry.value);
        entry.continue();
      };
      cursor.onerror = function() {
        console.error('quillo: the book could not be read from the browser storage', cursor.error);
        done();
      };
    };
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
    if (!quilloBook.database) return;
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function(stream) {
      var wrote = (stream.flags & 3) !== 0 && quilloBook.inBook(stream.path);
      var result = close.apply(this, arguments);
      if (wrote) quilloBook.store(stream.path);
      return result;
    };
    // The C library passes the program's relative paths on as they are.
    FS.rename = function(from, to) {
      var result = rename.apply(this, arguments);
      from = PATH_FS.resolve(from);
      to = PATH_FS.resolve(to);
      if (quilloBook.inBook(from)) quilloBook.change(function(files) { files.delete(from); });
      if (quilloBook.inBook(to)) quilloBook.store(to);
      return result;
    };
    FS.unlink = function(path) {
      var result = unlink.apply(this, arguments);
      path = PATH_FS.resolve(path);
      if (quilloBook.inBook(path)) quilloBook.change(function(files) { files.delete(path); });
      return result;
    };
  }
};

// A picture the program wrote (library.js, quillo_web_save_png) is offered as a download once the
// program puts it in place under its own name: its whole-file write renames it there.
var quilloPictures = {
  written: {},
  watch: function() {
    var rename = FS.rename;
    FS.rename = function(from, to) {
      var result = rename.apply(this, arguments);
      from = PATH_FS.resolve(from);
      var png = quilloPictures.written[from];
      if (png) {
        delete quilloPictures.written[from];
        quilloPictures.offer(png, PATH.basename(to));
      }
      return result;
    };
  },
  offer: function(png, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([png], {type: 'image/png'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  }
};

// After the pristine book's package (quillo.data), which adds its own task first.
(Module['preRun'] = Module['preRun'] || []).push(function() {
  FS.mkdir(quilloBook.folder);
  addRunDependency('book');
  quilloBook.open(function() { removeRunDependency('book'); });
  // Once the pristine book (quillo.data) is in place too.
  addOnPreMain(function() {
    quilloBook.copyMissing('/pristine', quilloBook.folder);
    FS.chdir(quilloBook.folder);
    quilloBook.watch();
    quilloPictures.watch();
  });
  // One running copy per browser profile: the tab that holds the book's lock (Web Locks) until it
  // closes; another tab says so in words and does not start.
  if (navigator.locks) {
    addRunDependency('lock');
    navigator.locks.request('quillo-book', {ifAvailable: true}, function(lock) {
      if (!lock) {
        document.documentElement.dataset.openElsewhere = 'true';
        return;
      }
      removeRunDependency('lock');
      return new Promise(function() {});
    });
  }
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
