// The page's WebGL side of WebGlRenderer, linked with --js-library beside forgebound_glue.js: atlas
// pages as textures, the sprites' pictures (made by forgebound_glue.js) and the texts copied into
// their slots, and each frame's triangles, uploaded at once and drawn in runs of one page under one
// scissor. The C++ side places the pictures and builds the triangles; nothing here knows the game. A lost context (a phone
// reclaiming its GPU) is rebuilt when the browser restores it: the pages and the sprites come
// back, and the C++ side is told to place its texts again.

var ForgeboundWebGl = {
  $FBGL__deps: ['$FB'],
  $FBGL: {
    gl: null,
    program: null,
    size: null, // the uniform of the output's size
    vertices: null,
    indices: null,
    pages: [], // {texture, w, h}
    placed: [], // sprite id -> {page, x, y}: where its picture goes, also after a restore
    whites: [], // {page, x, y, w, h} of the white rectangles
    queue: [], // sprite ids whose pictures wait for the next frames (queueSprite)
    lost: false,
    restored: false,
    width: 0, // of the output, as the viewport was last set
    height: 0,
    scissor: [0, 0, 0, 0], // as last set: x, y, w, h from the top left
    scratch: null, // a 2D canvas that texts and framed sprites are drawn on before the upload
    scratchCtx: null,
    // Width of the frame around each picture: a copy of its edge pixels, so linear filtering at its
    // edge never reads a neighbour (as the desktop's atlas does).
    frame: 2,

    shader: function(type, source) {
      var gl = FBGL.gl, s = gl.createShader(type);
      gl.shaderSource(s, source);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
      return s;
    },
    // The program, the buffers and the state every frame shares. Premultiplied pictures, tinted
    // by the vertex colour.
    setup: function() {
      var gl = FBGL.gl;
      var p = gl.createProgram();
      gl.attachShader(p, FBGL.shader(gl.VERTEX_SHADER,
        'attribute vec2 at; attribute vec2 uv; attribute vec4 tint; uniform vec2 size;' +
        'varying vec2 vUv; varying vec4 vTint;' +
        'void main() { vUv = uv; vTint = vec4(tint.rgb * tint.a, tint.a);' +
        ' gl_Position = vec4(at.x / size.x * 2.0 - 1.0, 1.0 - at.y / size.y * 2.0, 0.0, 1.0); }'));
      gl.attachShader(p, FBGL.shader(gl.FRAGMENT_SHADER,
        'precision mediump float; uniform sampler2D page; varying vec2 vUv; varying vec4 vTint;' +
        'void main() { gl_FragColor = texture2D(page, vUv) * vTint; }'));
      gl.bindAttribLocation(p, 0, 'at');
      gl.bindAttribLocation(p, 1, 'uv');
      gl.bindAttribLocation(p, 2, 'tint');
      gl.linkProgram(p);
      if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
      gl.useProgram(p);
      FBGL.program = p;
      FBGL.size = gl.getUniformLocation(p, 'size');
      gl.uniform1i(gl.getUniformLocation(p, 'page'), 0);
      FBGL.vertices = gl.createBuffer();
      FBGL.indices = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, FBGL.vertices);
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, FBGL.indices);
      // A vertex: x, y in output pixels, u, v, then r, g, b, a as bytes (20 bytes).
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 20, 0);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 20, 8);
      gl.vertexAttribPointer(2, 4, gl.UNSIGNED_BYTE, true, 20, 16);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.disable(gl.DEPTH_TEST);
      gl.enable(gl.SCISSOR_TEST);
      gl.activeTexture(gl.TEXTURE0);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
    },
    makePage: function(page) {
      var gl = FBGL.gl, p = FBGL.pages[page];
      p.texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, p.texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, p.w, p.h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    },
    // The scratch canvas at w x h, cleared (setting a canvas's size clears it).
    scratchOf: function(w, h) {
      if (!FBGL.scratch) {
        FBGL.scratch = document.createElement('canvas');
        // Kept in memory, not on the GPU: the pictures drawn on it come from memory, and it goes
        // to a texture in one copy.
        FBGL.scratchCtx = FBGL.scratch.getContext('2d', {willReadFrequently: true});
      }
      FBGL.scratch.width = w;
      FBGL.scratch.height = h;
      return FBGL.scratchCtx;
    },
    // Copies the scratch canvas to (x, y) of a page.
    upload: function(page, x, y) {
      var gl = FBGL.gl;
      gl.bindTexture(gl.TEXTURE_2D, FBGL.pages[page].texture);
      gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, gl.RGBA, gl.UNSIGNED_BYTE, FBGL.scratch);
    },
    // A sprite's picture into its slot, framed by a copy of its edge pixels: the picture, then
    // each side's edge pixels and each corner pixel stretched over the frame, all from the
    // source (a canvas drawn onto itself is copied whole each time).
    uploadSprite: function(id) {
      var at = FBGL.placed[id], s = FB.sprites[id];
      if (!at || !s || !s.ready || FBGL.lost) return;
      var k = FBGL.frame, w = s.w, h = s.h;
      var ctx = FBGL.scratchOf(w + 2 * k, h + 2 * k);
      ctx.imageSmoothingEnabled = false;
      var from = [[0, 1], [0, w], [w - 1, 1]], to = [[0, k], [k, w], [k + w, k]];
      var fromY = [[0, 1], [0, h], [h - 1, 1]], toY = [[0, k], [k, h], [k + h, k]];
      for (var row = 0; row < 3; row++)
        for (var col = 0; col < 3; col++)
          ctx.drawImage(s.source, s.sx + from[col][0], s.sy + fromY[row][0], from[col][1], fromY[row][1],
                        to[col][0], toY[row][0], to[col][1], toY[row][1]);
      FBGL.upload(at.page, at.x - k, at.y - k);
    },
    // A sprite whose picture the browser has just drawn (the icons of the sheet, all at once) goes
    // to the atlas at the next frames, a few a frame: all of them in one go would hold a slowed
    // phone's frame, and the loading scene's wait with it, for a third of a second. The page counts
    // them as pending sprites until they are there.
    queueSprite: function(id) {
      if (!FBGL.placed[id]) return; // placing it uploads it
      if (!FBGL.queue.length) Module['fbSpritesPending'] = (Module['fbSpritesPending'] || 0) + 1;
      FBGL.queue.push(id);
    },
    uploadQueued: function() {
      var batch = FBGL.queue.splice(0, 48);
      batch.forEach(FBGL.uploadSprite);
      if (batch.length && !FBGL.queue.length) Module['fbSpritesPending']--;
    },
    fillWhite: function(at) {
      var ctx = FBGL.scratchOf(at.w, at.h);
      ctx.fillStyle = '#fff';
      ctx.fillRect(0, 0, at.w, at.h);
      FBGL.upload(at.page, at.x, at.y);
    },
    restore: function() {
      FBGL.lost = false;
      FBGL.setup();
      for (var i = 0; i < FBGL.pages.length; i++) FBGL.makePage(i);
      FBGL.whites.forEach(FBGL.fillWhite);
      for (var id = 0; id < FBGL.placed.length; id++) FBGL.uploadSprite(id);
      FBGL.restored = true;
      FB.pictureLost = true;
    },
  },

  // Opens WebGL on the page's canvas; 0 where the browser has none (the 2D canvas draws then).
  fb_js_gl_open__deps: ['$FBGL'],
  fb_js_gl_open: function() {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    if (!canvas || !window.WebGLRenderingContext) return 0;
    FB.fitCanvas(canvas);
    var attributes = {alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: true,
                      preserveDrawingBuffer: false};
    var gl = null;
    try {
      gl = canvas.getContext('webgl', attributes) || canvas.getContext('experimental-webgl', attributes);
    } catch (error) {}
    if (!gl) return 0;
    FBGL.gl = gl;
    try {
      FBGL.setup();
    } catch (error) {
      console.error('forgebound: WebGL does not draw here (' + error.message + ')');
      return 0;
    }
    FB.canvas = canvas;
    FB.spriteReady = FBGL.queueSprite;
    canvas.addEventListener('webglcontextlost', function(event) {
      event.preventDefault();
      FBGL.lost = true;
      console.info('forgebound: the WebGL context was lost; the game draws again once the browser restores it');
    });
    canvas.addEventListener('webglcontextrestored', FBGL.restore);
    return 1;
  },

  // The largest texture side the GPU takes.
  fb_js_gl_max_texture__deps: ['$FBGL'],
  fb_js_gl_max_texture: function() {
    return FBGL.gl.getParameter(FBGL.gl.MAX_TEXTURE_SIZE);
  },

  fb_js_gl_add_page__deps: ['$FBGL'],
  fb_js_gl_add_page: function(page, w, h) {
    FBGL.pages[page] = {texture: null, w: w, h: h};
    if (!FBGL.lost) FBGL.makePage(page);
  },

  // The sprite's picture goes to (x, y) of the page, now or once the browser has drawn it.
  fb_js_gl_place_sprite__deps: ['$FBGL'],
  fb_js_gl_place_sprite: function(id, page, x, y) {
    FBGL.placed[id] = {page: page, x: x, y: y};
    FBGL.uploadSprite(id);
  },

  // A white w x h rectangle at (x, y) of the page (rectangles are tinted quads of it).
  fb_js_gl_place_white__deps: ['$FBGL'],
  fb_js_gl_place_white: function(page, x, y, w, h) {
    var at = {page: page, x: x, y: y, w: w, h: h};
    FBGL.whites.push(at);
    FBGL.fillWhite(at);
  },

  // Lays a text out in white at `size` pixels, wrapped at `wrap` pixels (0: at line breaks only),
  // its lines aligned left (0), centred (1) or right (2), on the scratch canvas with a clear frame
  // around it; writes its width and height to `out` (two ints) and returns 0 for nothing to draw.
  fb_js_gl_text_layout__deps: ['$FBGL'],
  fb_js_gl_text_layout: function(textPtr, size, bold, wrap, align, out) {
    var text = UTF8ToString(textPtr);
    var font = FB.fontOf(size, bold);
    var ctx = FBGL.scratchCtx || FBGL.scratchOf(1, 1);
    ctx.font = font;
    var lines = FB.wrap(ctx, text, size, bold, wrap);
    var width = 0;
    for (var i = 0; i < lines.length; i++) width = Math.max(width, ctx.measureText(lines[i]).width);
    var lineHeight = size * 1.2;
    var w = Math.ceil(width) + 2, h = Math.ceil(lines.length * lineHeight);
    if (width <= 0 || h <= 0) return 0;
    var k = FBGL.frame;
    ctx = FBGL.scratchOf(w + 2 * k, h + 2 * k);
    ctx.font = font;
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'middle';
    ctx.textAlign = align === 0 ? 'left' : align === 1 ? 'center' : 'right';
    var at = k + (align === 0 ? 1 : align === 1 ? w / 2 : w - 1);
    for (var j = 0; j < lines.length; j++) ctx.fillText(lines[j], at, k + (j + 0.5) * lineHeight);
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    return 1;
  },

  // The text of the last layout into the slot at (x, y) of the page.
  fb_js_gl_text_upload__deps: ['$FBGL'],
  fb_js_gl_text_upload: function(page, x, y) {
    FBGL.upload(page, x - FBGL.frame, y - FBGL.frame);
  },

  // Starts a frame of `w` x `h` pixels: the canvas area (x, y, cw, ch) in the clear colour; the rest
  // is black, as WebGL clears a frame's buffer after the browser has shown the last one. Returns -1
  // while the context is lost (nothing is drawn), 1 once after it was restored (the texts must be
  // placed again), else 0.
  fb_js_gl_begin__deps: ['$FBGL'],
  fb_js_gl_begin: function(w, h, x, y, cw, ch, r, g, b) {
    var gl = FBGL.gl;
    if (FBGL.lost || gl.isContextLost()) return -1;
    if (w !== FBGL.width || h !== FBGL.height || FBGL.restored) {
      gl.viewport(0, 0, w, h);
      gl.uniform2f(FBGL.size, w, h);
      FBGL.width = w;
      FBGL.height = h;
    }
    gl.scissor(x, h - y - ch, cw, ch);
    gl.clearColor(r, g, b, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    var s = FBGL.scissor;
    s[0] = x, s[1] = y, s[2] = cw, s[3] = ch;
    if (FBGL.queue.length) FBGL.uploadQueued();
    if (FBGL.restored) {
      FBGL.restored = false;
      return 1;
    }
    return 0;
  },

  // The frame's quads: the vertices (20 bytes each) and the 16-bit indices go to their buffers in
  // one upload each, then each run of 7 ints (page, scissor x, y, w, h from the top left, first
  // index, count) is one draw call; the texture and the scissor are set only when they change.
  fb_js_gl_draw_runs__deps: ['$FBGL'],
  fb_js_gl_draw_runs: function(vertices, vertexCount, indices, indexCount, runs, runCount) {
    var gl = FBGL.gl;
    gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vertices, vertices + vertexCount * 20), gl.STREAM_DRAW);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, HEAPU8.subarray(indices, indices + indexCount * 2), gl.STREAM_DRAW);
    var page = -1;
    for (var i = 0, at = runs >> 2; i < runCount; i++, at += 7) {
      if (HEAP32[at] !== page) {
        page = HEAP32[at];
        gl.bindTexture(gl.TEXTURE_2D, FBGL.pages[page].texture);
      }
      var x = HEAP32[at + 1], y = HEAP32[at + 2], w = HEAP32[at + 3], h = HEAP32[at + 4], s = FBGL.scissor;
      if (x !== s[0] || y !== s[1] || w !== s[2] || h !== s[3]) {
        s[0] = x, s[1] = y, s[2] = w, s[3] = h;
        gl.scissor(x, FBGL.height - y - h, w, h);
      }
      gl.drawElements(gl.TRIANGLES, HEAP32[at + 6], gl.UNSIGNED_SHORT, HEAP32[at + 5] * 2);
    }
  },
};

mergeInto(LibraryManager.library, ForgeboundWebGl);
