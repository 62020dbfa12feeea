// The page's side of the web backend, linked with --js-library: the sprites' pictures (made once),
// a 2D canvas that draws the engine's draw list where WebGL is missing (texts with the browser's
// fonts), WebAudio buffers for the synthesized clips, the copy of the save folder to IndexedDB and
// the save's export and import. The C++ side (CanvasRenderer, WebSprites, WebAudio,
// WebSaveExchange) calls these functions; forgebound_webgl.js draws with WebGL from the same
// pictures. Nothing here knows the game.

var ForgeboundGlue = {
  $FB: {
    canvas: null,
    ctx: null,
    sprites: [],
    spriteReady: null, // called with a sprite's number once its picture is drawn (the WebGL atlas)
    sizeWatched: false,
    sized: false, // the canvas has its element's size in device pixels
    alwaysMeasure: false,
    pictureLost: true, // the canvas's picture is gone (a new size, a restored WebGL context)
    // Emscripten writes this object out as text, so the maps are made at the first frame.
    tints: null,
    lines: null,
    font: '',
    clipDepth: 0,
    audio: null,
    buffers: [],
    music: null,
    musicStarted: 0,
    musicPausedAt: null,
    musicGain: null,
    syncing: false,
    syncAgain: false,

    colour: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    picture: function(w, h) {
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      return c;
    },
    // A sprite's picture multiplied by a colour, kept for later frames (a faded or darkened item):
    // {image, x, y}, the picture at (x, y) of the image.
    tinted: function(id, s, r, g, b) {
      if (r >= 0.999 && g >= 0.999 && b >= 0.999) return {image: s.source, x: s.sx, y: s.sy};
      var key = id + ':' + Math.round(r * 255) + ':' + Math.round(g * 255) + ':' + Math.round(b * 255);
      var t = FB.tints.get(key);
      if (t) return t;
      if (FB.tints.size > 512) FB.tints.clear();
      var picture = FB.picture(s.w, s.h);
      var c = picture.getContext('2d');
      c.drawImage(s.source, s.sx, s.sy, s.w, s.h, 0, 0, s.w, s.h);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = FB.colour(r, g, b, 1);
      c.fillRect(0, 0, s.w, s.h);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(s.source, s.sx, s.sy, s.w, s.h, 0, 0, s.w, s.h);
      t = {image: picture, x: 0, y: 0};
      FB.tints.set(key, t);
      return t;
    },
    // The CSS font of a text at `size` pixels: the same faces as the desktop's fonts.json.
    fontOf: function(size, bold) {
      return (bold ? 'bold ' : '') + size.toFixed(1) + 'px "DejaVu Sans", "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif';
    },
    // Lines of a text wrapped at `width` pixels by the font of `ctx`: at spaces, and between any
    // two CJK signs.
    wrap: function(ctx, text, size, bold, width) {
      if (!FB.lines) FB.lines = new Map();
      var key = text + '\u0001' + size + '\u0001' + bold + '\u0001' + Math.round(width);
      var lines = FB.lines.get(key);
      if (lines) return lines;
      if (FB.lines.size > 2048) FB.lines.clear();
      lines = [];
      text.split('\n').forEach(function(paragraph) {
        if (width <= 0 || ctx.measureText(paragraph).width <= width) return lines.push(paragraph);
        var tokens = paragraph.match(/[\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]|[^\s\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]+|\s+/g) || [];
        var line = '';
        tokens.forEach(function(token) {
          var next = line + token;
          if (line !== '' && ctx.measureText(next).width > width) {
            lines.push(line.trimEnd());
            line = token.trim() === '' ? '' : token;
          } else {
            line = next;
          }
        });
        lines.push(line.trimEnd());
      });
      FB.lines.set(key, lines);
      return lines;
    },
    // Gives the canvas its element's size in device pixels. The renderers call it before they
    // open their context too: a WebGL canvas resized later waits for the GPU to finish all the
    // start-up's uploads, which held a slowed phone's first frame for a third of a second.
    fitCanvas: function(canvas) {
      var ratio = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(canvas.clientWidth * ratio));
      var h = Math.max(1, Math.round(canvas.clientHeight * ratio));
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
        FB.font = '';
        FB.pictureLost = true;
      }
      FB.sized = true;
    },
    turn: function(x, y, w, h, rotation) {
      if (!rotation) return;
      var cx = x + w / 2, cy = y + h / 2;
      FB.ctx.translate(cx, cy);
      FB.ctx.rotate(rotation * Math.PI / 180);
      FB.ctx.translate(-cx, -cy);
    },
    // One sync of the save folder to IndexedDB at a time; a save during a sync syncs again after it.
    sync: function() {
      if (FB.syncing) {
        FB.syncAgain = true;
        return;
      }
      FB.syncing = true;
      FS.syncfs(false, function(error) {
        FB.syncing = false;
        if (error) {
          // From now on the game tells the player that progress is not kept (SaveTransfer).
          Module['fbStorage'].kept = false;
          Module['fbStorage'].problem = 'the saves could not be copied to the browser storage (' + error + ')';
          console.error('forgebound: ' + Module['fbStorage'].problem);
        } else {
          Module['fbSyncs'] = (Module['fbSyncs'] || 0) + 1;
        }
        if (FB.syncAgain) {
          FB.syncAgain = false;
          FB.sync();
        }
      });
    },
    // Browsers start audio only from a user's gesture: the first touch, click or key resumes it.
    unlockAudio: function() {
      var resume = function() {
        if (FB.audio && FB.audio.state !== 'running') FB.audio.resume();
      };
      ['touchend', 'mousedown', 'keydown'].forEach(function(name) {
        window.addEventListener(name, resume, {capture: true, passive: true});
      });
    },
  },

  // ------------------------------------------------------------------ canvas

  // Opens the 2D canvas that CanvasRenderer draws on; 0 when the page has none.
  fb_js_canvas_open__deps: ['$FB'],
  fb_js_canvas_open: function() {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    if (canvas) FB.fitCanvas(canvas);
    var ctx = canvas ? canvas.getContext('2d', {alpha: false}) : null;
    if (!ctx) return 0;
    FB.canvas = canvas;
    FB.ctx = ctx;
    FB.tints = new Map();
    return 1;
  },

  // Sizes the canvas to its element at the device's pixel ratio and writes its size to `out` (two
  // ints); returns 0 when there is none, 2 when the canvas lost its picture since the last call,
  // else 1.
  fb_js_canvas_fit__deps: ['$FB'],
  fb_js_canvas_fit: function(out) {
    if (!FB.canvas) return 0;
    if (!FB.sizeWatched) {
      // The element's size is read again only after it changed: reading it every frame costs a
      // slowed phone a noticeable part of the frame.
      FB.sizeWatched = true;
      var changed = function() {
        FB.sized = false;
      };
      if (window.ResizeObserver) new ResizeObserver(changed).observe(FB.canvas);
      else FB.alwaysMeasure = true;
      window.addEventListener('resize', changed);
    }
    if (!FB.sized || FB.alwaysMeasure) FB.fitCanvas(FB.canvas);
    HEAP32[out >> 2] = FB.canvas.width;
    HEAP32[(out >> 2) + 1] = FB.canvas.height;
    var lost = FB.pictureLost;
    FB.pictureLost = false;
    return lost ? 2 : 1;
  },

  fb_js_canvas_begin__deps: ['$FB'],
  fb_js_canvas_begin: function(scale, x, y, width, height, r, g, b) {
    var ctx = FB.ctx;
    while (FB.clipDepth > 0) {
      ctx.restore();
      FB.clipDepth--;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, FB.canvas.width, FB.canvas.height);
    ctx.setTransform(scale, 0, 0, scale, x, y);
    ctx.fillStyle = FB.colour(r, g, b, 1);
    ctx.fillRect(0, 0, width, height);
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, width, height);
    ctx.clip();
    FB.clipDepth = 1;
  },

  fb_js_canvas_end__deps: ['$FB'],
  fb_js_canvas_end: function() {
    while (FB.clipDepth > 0) {
      FB.ctx.restore();
      FB.clipDepth--;
    }
  },

  fb_js_canvas_clip__deps: ['$FB'],
  fb_js_canvas_clip: function(x, y, w, h) {
    FB.ctx.save();
    FB.ctx.beginPath();
    FB.ctx.rect(x, y, w, h);
    FB.ctx.clip();
    FB.clipDepth++;
  },

  fb_js_canvas_unclip__deps: ['$FB'],
  fb_js_canvas_unclip: function() {
    // The canvas's own clip is never removed by an unbalanced pop.
    if (FB.clipDepth <= 1) return;
    FB.ctx.restore();
    FB.clipDepth--;
  },

  fb_js_canvas_rect__deps: ['$FB'],
  fb_js_canvas_rect: function(x, y, w, h, rotation, r, g, b, a) {
    var ctx = FB.ctx;
    ctx.fillStyle = FB.colour(r, g, b, a);
    if (!rotation) return ctx.fillRect(x, y, w, h);
    ctx.save();
    FB.turn(x, y, w, h, rotation);
    ctx.fillRect(x, y, w, h);
    ctx.restore();
  },

  fb_js_canvas_sprite__deps: ['$FB'],
  fb_js_canvas_sprite: function(id, x, y, w, h, rotation, r, g, b, a, flip, fill, amount, origin, keepAspect) {
    var s = FB.sprites[id];
    if (!s || !s.ready) return;
    var ctx = FB.ctx;
    if (keepAspect) {
      var fit = Math.min(w / s.w, h / s.h);
      x += (w - s.w * fit) / 2;
      y += (h - s.h * fit) / 2;
      w = s.w * fit;
      h = s.h * fit;
    }
    var part = fill !== 0 && amount < 1;
    if (part && amount <= 0) return;
    var picture = FB.tinted(id, s, r, g, b);
    ctx.save();
    ctx.globalAlpha = a;
    FB.turn(x, y, w, h, rotation);
    if (part) {
      // The shown part is cut in screen space before flipping, so the origin stays a side of the screen.
      ctx.beginPath();
      if (fill === 1) ctx.rect(origin === 1 ? x + w * (1 - amount) : x, y, w * amount, h);
      else if (fill === 2) ctx.rect(x, origin === 1 ? y : y + h * (1 - amount), w, h * amount);
      else {
        var starts = [Math.PI / 2, 0, -Math.PI / 2, Math.PI]; // bottom, right, top, left
        var start = starts[Math.min(Math.max(origin, 0), 3)];
        var cx = x + w / 2, cy = y + h / 2;
        ctx.moveTo(cx, cy);
        ctx.arc(cx, cy, Math.hypot(w, h), start, start + 2 * Math.PI * amount);
        ctx.closePath();
      }
      ctx.clip();
    }
    if (s.slice > 0 && !part && !rotation) {
      // Nine slices: the border keeps its size in canvas pixels, shrunk in a rectangle too small for it.
      var border = Math.min(s.slice, w / 2, h / 2), k = s.slice;
      var sx = [0, k, s.w - k, s.w], sy = [0, k, s.h - k, s.h];
      var dx = [x, x + border, x + w - border, x + w], dy = [y, y + border, y + h - border, y + h];
      for (var row = 0; row < 3; row++)
        for (var col = 0; col < 3; col++) {
          var pw = sx[col + 1] - sx[col], ph = sy[row + 1] - sy[row];
          var qw = dx[col + 1] - dx[col], qh = dy[row + 1] - dy[row];
          if (pw > 0 && ph > 0 && qw > 0 && qh > 0)
            ctx.drawImage(picture.image, picture.x + sx[col], picture.y + sy[row], pw, ph, dx[col], dy[row], qw, qh);
        }
    } else {
      if (flip) {
        ctx.translate(2 * x + w, 0);
        ctx.scale(-1, 1);
      }
      ctx.drawImage(picture.image, picture.x, picture.y, s.w, s.h, x, y, w, h);
    }
    ctx.restore();
  },

  fb_js_canvas_text__deps: ['$FB'],
  fb_js_canvas_text: function(textPtr, x, y, w, h, rotation, size, align, bold, r, g, b, a) {
    var ctx = FB.ctx;
    var text = UTF8ToString(textPtr);
    var font = FB.fontOf(size, bold);
    if (font !== FB.font) {
      ctx.font = font;
      FB.font = font;
    }
    var lines = FB.wrap(ctx, text, size, bold, w);
    var lineHeight = size * 1.2;
    var top = y + (h - lines.length * lineHeight) / 2 + lineHeight / 2;
    var at = align === 0 ? x : align === 1 ? x + w / 2 : x + w;
    ctx.save();
    FB.turn(x, y, w, h, rotation);
    ctx.textAlign = align === 0 ? 'left' : align === 1 ? 'center' : 'right';
    ctx.textBaseline = 'middle';
    ctx.fillStyle = FB.colour(r, g, b, a);
    for (var i = 0; i < lines.length; i++) ctx.fillText(lines[i], at, top + i * lineHeight);
    ctx.restore();
  },

  // ------------------------------------------------------------------ sprites

  // An icon: the size x size square at (x, y) of the icon sheet, once the sheet is drawn. A
  // sprite's picture is the w x h rectangle at (sx, sy) of its source, a canvas.
  fb_js_sprite_icon__deps: ['$FB'],
  fb_js_sprite_icon: function(id, x, y, size) {
    FB.sprites[id] = {source: null, sx: x, sy: y, w: size, h: size, slice: 0, ready: false};
  },

  // The sheet of every icon (icon-sheet.mjs): one SVG that the browser draws once into a canvas,
  // the source of every icon's picture (for WebGL, which copies them into its atlas), or of a
  // picture each (for the 2D canvas).
  fb_js_sprite_sheet__deps: ['$FB'],
  fb_js_sprite_sheet: function(urlPtr, width, height) {
    Module['fbSpritesPending'] = (Module['fbSpritesPending'] || 0) + 1;
    var image = new Image();
    var url = UTF8ToString(urlPtr);
    image.onload = function() {
      // In memory, not on the GPU: its icons are copied out of it one by one, which would read a
      // GPU canvas back each time.
      var sheet = FB.picture(width, height);
      sheet.getContext('2d', {willReadFrequently: true}).drawImage(image, 0, 0, width, height);
      FB.sprites.forEach(function(s, id) {
        if (s.ready) return;
        if (FB.ctx) {
          // The 2D canvas draws the icons every frame: each from a picture of its own on the GPU
          // (as the canvas is), never from the sheet in memory, which it would upload each time.
          s.source = FB.picture(s.w, s.h);
          s.source.getContext('2d').drawImage(sheet, s.sx, s.sy, s.w, s.h, 0, 0, s.w, s.h);
          s.sx = s.sy = 0;
        } else {
          s.source = sheet;
        }
        s.ready = true;
        if (FB.spriteReady) FB.spriteReady(id);
      });
      Module['fbSpritesPending']--;
    };
    image.onerror = function() {
      console.error('forgebound: the icons\' sheet ' + url + ' did not load');
      Module['fbSpritesPending']--;
    };
    image.src = url;
  },

  // A shape: a rectangle with rounded corners of `radius`, filled top to bottom from one colour to another.
  fb_js_sprite_shape__deps: ['$FB'],
  fb_js_sprite_shape: function(id, w, h, top, bottom, radius, slice) {
    var s = {source: FB.picture(w, h), sx: 0, sy: 0, w: w, h: h, slice: slice, ready: true};
    var c = s.source.getContext('2d');
    var rgba = function(v) {
      return 'rgba(' + (v >>> 24) + ',' + ((v >>> 16) & 255) + ',' + ((v >>> 8) & 255) + ',' + (v & 255) / 255 + ')';
    };
    var gradient = c.createLinearGradient(0, 0.5, 0, Math.max(h - 0.5, 0.5));
    gradient.addColorStop(0, rgba(top));
    gradient.addColorStop(1, rgba(bottom));
    c.fillStyle = gradient;
    c.beginPath();
    c.moveTo(radius, 0);
    c.arcTo(w, 0, w, h, radius);
    c.arcTo(w, h, 0, h, radius);
    c.arcTo(0, h, 0, 0, radius);
    c.arcTo(0, 0, w, 0, radius);
    c.closePath();
    c.fill();
    FB.sprites[id] = s;
    if (FB.spriteReady) FB.spriteReady(id);
  },

  // ------------------------------------------------------------------ audio

  // Whether the browser has WebAudio. The context itself comes with the first clip: making one
  // takes a slowed phone a noticeable moment of its start.
  fb_js_audio_open__deps: ['$FB'],
  fb_js_audio_open: function() {
    return window.AudioContext || window.webkitAudioContext ? 1 : 0;
  },

  // A clip of mono 16-bit samples.
  fb_js_audio_add__deps: ['$FB'],
  fb_js_audio_add: function(id, samples, count, rate) {
    if (!FB.audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      FB.audio = new Context();
      FB.musicGain = FB.audio.createGain();
      FB.musicGain.connect(FB.audio.destination);
      FB.unlockAudio();
    }
    var buffer = FB.audio.createBuffer(1, Math.max(count, 1), rate);
    var out = buffer.getChannelData(0);
    var first = samples >> 1;
    for (var i = 0; i < count; i++) out[i] = HEAP16[first + i] / 32768;
    FB.buffers[id] = buffer;
  },

  fb_js_audio_play__deps: ['$FB'],
  fb_js_audio_play: function(id, volume) {
    if (!FB.audio || FB.audio.state !== 'running' || !FB.buffers[id]) return;
    var source = FB.audio.createBufferSource();
    var gain = FB.audio.createGain();
    gain.gain.value = volume;
    source.buffer = FB.buffers[id];
    source.connect(gain);
    gain.connect(FB.audio.destination);
    source.start();
  },

  fb_js_audio_music__deps: ['$FB'],
  fb_js_audio_music: function(id, volume, loop) {
    if (!FB.audio || !FB.buffers[id]) return;
    if (FB.music) FB.music.stop();
    FB.music = FB.audio.createBufferSource();
    FB.music.buffer = FB.buffers[id];
    FB.music.loop = !!loop;
    FB.musicGain.gain.value = volume;
    FB.music.connect(FB.musicGain);
    FB.music.start();
    FB.musicStarted = FB.audio.currentTime;
    FB.musicPausedAt = null;
  },

  fb_js_audio_stop_music__deps: ['$FB'],
  fb_js_audio_stop_music: function() {
    if (FB.music) FB.music.stop();
    FB.music = null;
    FB.musicPausedAt = null;
  },

  // A buffer source cannot pause: pausing stops it and keeps the place, resuming starts a new
  // source of the same buffer from there.
  fb_js_audio_pause_music__deps: ['$FB'],
  fb_js_audio_pause_music: function() {
    if (!FB.music || FB.musicPausedAt !== null) return;
    var played = FB.audio.currentTime - FB.musicStarted;
    var length = FB.music.buffer.duration;
    FB.musicPausedAt = FB.music.loop ? played % length : Math.min(played, length);
    FB.music.stop();
  },

  fb_js_audio_resume_music__deps: ['$FB'],
  fb_js_audio_resume_music: function() {
    if (!FB.music || FB.musicPausedAt === null) return;
    var old = FB.music;
    FB.music = FB.audio.createBufferSource();
    FB.music.buffer = old.buffer;
    FB.music.loop = old.loop;
    FB.music.connect(FB.musicGain);
    FB.music.start(0, FB.musicPausedAt);
    FB.musicStarted = FB.audio.currentTime - FB.musicPausedAt;
    FB.musicPausedAt = null;
  },

  fb_js_audio_music_volume__deps: ['$FB'],
  fb_js_audio_music_volume: function(volume) {
    if (FB.musicGain) FB.musicGain.gain.value = volume;
  },

  // ------------------------------------------------------------------ page

  fb_js_game_shown: function() {
    if (Module['onGameShown']) Module['onGameShown']();
  },

  // ------------------------------------------------------------------ storage

  fb_js_storage_sync__deps: ['$FB'],
  fb_js_storage_sync: function() {
    FB.sync();
  },

  fb_js_storage_state: function() {
    var storage = Module['fbStorage'];
    return (storage.kept ? 1 : 0) | (storage.persistent ? 2 : 0);
  },

  // The banner over the game that says progress is not kept, with a button that asks for an export.
  fb_js_storage_warn: function(textPtr, labelPtr) {
    var banner = document.getElementById('storage-banner');
    if (!banner) return;
    document.getElementById('storage-text').textContent = UTF8ToString(textPtr);
    var button = document.getElementById('storage-export');
    button.textContent = UTF8ToString(labelPtr);
    button.onclick = function() {
      Module['fbExportRequested'] = true;
    };
    document.getElementById('storage-close').onclick = function() {
      banner.style.display = 'none';
    };
    banner.style.display = 'flex';
  },

  fb_js_export_requested: function() {
    var asked = !!Module['fbExportRequested'];
    Module['fbExportRequested'] = false;
    return asked ? 1 : 0;
  },

  // Offers a save as a downloaded file and copies it to the clipboard where the browser allows.
  fb_js_exchange_offer: function(namePtr, textPtr) {
    var name = UTF8ToString(namePtr), text = UTF8ToString(textPtr);
    Module['fbLastExport'] = text;
    var copied = false;
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function() {});
        copied = true;
      }
    } catch (error) {}
    try {
      var url = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
      var link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
      return 1;
    } catch (error) {
      console.error('forgebound: the save could not be offered as a file: ' + error);
      return copied ? 1 : 0;
    }
  },

  // Shows the page's import window: a text box for a pasted code and a file chooser. The answer
  // is taken by fb_js_exchange_answer.
  fb_js_exchange_ask: function(titlePtr, pastePtr, filePtr, cancelPtr) {
    var box = document.getElementById('exchange');
    var text = document.getElementById('exchange-text');
    var answer = function(value) {
      box.style.display = 'none';
      Module['fbExchangeAnswer'] = {value: value};
    };
    document.getElementById('exchange-title').textContent = UTF8ToString(titlePtr);
    document.getElementById('exchange-ok').textContent = UTF8ToString(pastePtr);
    document.getElementById('exchange-file').textContent = UTF8ToString(filePtr);
    document.getElementById('exchange-cancel').textContent = UTF8ToString(cancelPtr);
    text.value = '';
    document.getElementById('exchange-form').onsubmit = function(event) {
      event.preventDefault();
      answer(text.value);
    };
    document.getElementById('exchange-cancel').onclick = function() {
      answer(null);
    };
    var chooser = document.getElementById('exchange-file-input');
    chooser.value = '';
    chooser.onchange = function() {
      if (!chooser.files.length) return;
      chooser.files[0].text().then(answer, function() {
        answer('');
      });
    };
    Module['fbExchangeAnswer'] = null;
    box.style.display = 'flex';
    text.focus();
  },

  // -1 while the player has not answered, 0 for a cancel, else the answer's text (malloc'd; the
  // caller frees it).
  fb_js_exchange_answer__deps: ['malloc'],
  fb_js_exchange_answer: function() {
    var answer = Module['fbExchangeAnswer'];
    if (!answer) return -1;
    Module['fbExchangeAnswer'] = null;
    if (answer.value === null) return 0;
    var size = lengthBytesUTF8(answer.value) + 1;
    var text = _malloc(size);
    stringToUTF8(answer.value, text, size);
    return text;
  },
};

mergeInto(LibraryManager.library, ForgeboundGlue);
