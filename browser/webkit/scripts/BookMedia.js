// The book's sound and film, played from the book itself.
//
// The engine's media player fetches only web and blob: addresses; for one on the book's own
// scheme it finds no source at all and the element ends in "source not supported". So every
// audio and video element (and each of its <source> children) that names a book file is
// given the same bytes as a blob: address instead, before the player ever sees the book's
// address. The page keeps seeing the address it set. The old engine's <bgsound> and
// <img dynsrc>, the media player of that time (its <object> and an <embed> of a sound or
// film) get such an element too, with the player's controls where the page showed them; what
// no decoder here plays, and a Flash animation, get a box of ours in their place that names the
// file and offers it to the desktop's program.
(() => {
  'use strict';
  const kScheme = 'kitob-file:';  // the book server's
  const blobs = new Map();           // book address → promise of its blob: address
  const asked = new WeakMap();       // element → the book address the page gave it
  const given = new WeakMap();       // element → the blob: address it was given for it
  const ready = new WeakMap();       // media element → promise that its sources are set
  const nativeSetAttribute = Element.prototype.setAttribute;
  const nativePlay = HTMLMediaElement.prototype.play;

  function bookAddress(value) {
    if (value === null || value === undefined || value === '') return null;
    try {
      const url = new URL(String(value), document.baseURI);
      return url.protocol === kScheme ? url.href : null;
    } catch {
      return null;
    }
  }

  function blobFor(address) {
    if (!blobs.has(address)) {
      blobs.set(address, fetch(address)
                             .then((reply) => (reply.ok ? reply.blob() : Promise.reject()))
                             .then((bytes) => URL.createObjectURL(bytes), () => address));
    }
    return blobs.get(address);
  }

  const isMedia = (node) => node instanceof HTMLMediaElement;
  const isSource = (node) => node instanceof HTMLSourceElement && isMedia(node.parentNode);

  // Takes the book address off the element at once, so the player never starts on it; the
  // promise sets the blob: address in its place (or the book's own, which then fails as
  // it would have, when the file cannot be read).
  function take(element) {
    const value = element.getAttribute('src');
    // No address (as when it was just taken off), or the one given for the page's.
    if (value === null || value === given.get(element)) return null;
    asked.delete(element);
    const address = bookAddress(value);
    if (!address) return null;
    asked.set(element, address);
    element.removeAttribute('src');
    return blobFor(address).then((url) => {
      if (asked.get(element) !== address) return;
      given.set(element, url);
      nativeSetAttribute.call(element, 'src', url);
    });
  }

  function adopt(media) {
    const own = take(media);
    const sources = [...media.children].filter(isSource).map(take).filter(Boolean);
    if (!own && !sources.length) return;
    const done = Promise.all([own, ...sources]).then(() => {
      // A source child set after the element gave up on its sources is only tried anew by a
      // fresh load.
      if (sources.length) media.load();
      // The engine's player starts an autoplay only once it holds the whole of what it needs,
      // which a blob: address never reports; asked to play, it plays.
      if (media.autoplay) nativePlay.call(media).catch(() => {});
      if (ready.get(media) === done) ready.delete(media);
    });
    ready.set(media, done);
  }

  // The old engine's own background sound, and a sound or film embedded for the media player
  // of its time, which this engine has neither of: an audio or video element in their place.
  // How they are known is the book room's (OldPlayers.h), which the book's check follows too:
  // lists of words, each put in as a string with "|" between them.
  const named = (extensions) => new RegExp(`\\.(${extensions})$`, 'i');
  const kFilmNames = named(KITOB_FILM_EXTENSIONS);
  const kSoundNames = named(KITOB_SOUND_EXTENSIONS);
  const kFlashNames = named(KITOB_FLASH_EXTENSIONS);
  const kFlashType = KITOB_FLASH_TYPE;
  const kPlayerClasses = new RegExp(`^clsid:(${KITOB_PLAYER_CLASSES})$`, 'i');
  const kFlashClass = new RegExp(`^clsid:(${KITOB_FLASH_CLASS})$`, 'i');
  const kFlashFileParams = KITOB_FLASH_FILE_PARAMS.split('|');
  const kPlayerFileParams = KITOB_PLAYER_FILE_PARAMS.split('|');
  const isOff = (value) => /^(false|0|no|none|invisible)$/i.test(value || '');
  const pathOf = (src) => (src ? String(src).split(/[?#]/)[0] : '');
  const isFilm = (src, type) => type.startsWith('video/') || kFilmNames.test(pathOf(src));
  const isSound = (src, type) => type.startsWith('audio/') || kSoundNames.test(pathOf(src));
  const isFlash = (src, type) => type === kFlashType || kFlashNames.test(pathOf(src));

  function nameOf(src) {
    const last = pathOf(src).split(/[\\/]/).pop();
    try {
      return decodeURIComponent(last);
    } catch {
      return last;
    }
  }

  // A box of ours the size of what it stands for, naming the file, with a button that opens it
  // as the book's documents open: the view offers it to the desktop's program.
  function placeholder(src, width, height) {
    const box = document.createElement('span');
    box.style.cssText = 'all:initial;display:inline-block;vertical-align:bottom';
    box.style.width = /^\d+$/.test(width || '') ? `${width}px` : width || '320px';
    box.style.height = /^\d+$/.test(height || '') ? `${height}px` : height || '240px';
    const shadow = box.attachShadow({mode: 'closed'});
    shadow.innerHTML = `<style>
      div { box-sizing: border-box; width: 100%; height: 100%; overflow: hidden; padding: 10px;
            display: flex; flex-direction: column; justify-content: center; align-items: center; gap: 6px;
            background: #e8e8e8; border: 1px solid #999; color: #222; font: 13px sans-serif; text-align: center; }
      b { word-break: break-all; } small { color: #555; }
      a { padding: 5px 12px; background: #2b6cb0; color: #fff; border-radius: 3px; text-decoration: none;
          font-weight: bold; }</style><div><b></b><span></span><a target="_top"></a><small></small></div>`;
    shadow.querySelector('b').textContent = nameOf(src);
    shadow.querySelector('span').textContent = KITOB_UNPLAYABLE_SENTENCE;
    shadow.querySelector('small').textContent = KITOB_UNPLAYABLE_DETAIL;
    const open = shadow.querySelector('a');
    open.textContent = KITOB_UNPLAYABLE_OPEN;
    try {
      open.href = new URL(String(src), document.baseURI).href;
    } catch {}
    return box;
  }

  // A player in the old element's place; should no decoder here play the file, our box.
  function player(src, {film, autoplay, loop, controls, width, height, poster}) {
    const media = document.createElement(film ? 'video' : 'audio');
    media.loop = loop;
    media.autoplay = autoplay;
    media.controls = controls;
    if (controls || film) {
      if (width) media.setAttribute('width', width);
      if (height) media.setAttribute('height', height);
    }
    if (poster) media.poster = poster;
    media.addEventListener('error', () => {
      if (media.isConnected && (media.controls || film)) media.replaceWith(placeholder(src, width, height));
    });
    media.setAttribute('src', src);
    return media;
  }

  function mediaFor(old) {
    const src = old.getAttribute('src');
    const type = (old.getAttribute('type') || '').toLowerCase();
    if (!src) return null;
    if (old.localName === 'embed' && isFlash(src, type))
      return placeholder(src, old.getAttribute('width'), old.getAttribute('height'));
    const film = isFilm(src, type);
    if (old.localName === 'embed' && !film && !isSound(src, type)) return null;
    const loop = old.getAttribute('loop');
    const shown = old.localName === 'embed' && !/^(true|1|hidden)$/i.test(old.getAttribute('hidden') || '');
    return player(src, {
      film,
      autoplay: !isOff(old.getAttribute('autostart') ?? old.getAttribute('autoplay')),
      loop: loop !== null && !isOff(loop) && loop !== '1',
      controls: shown,
      width: shown ? old.getAttribute('width') : null,
      height: shown ? old.getAttribute('height') : null,
    });
  }

  function replaceOld(old) {
    if (old.localName === 'embed' && takenObject(old.closest('object'))) return;  // goes with its object
    const media = mediaFor(old);
    if (media) old.replaceWith(media);
  }

  // <img dynsrc="film.avi">: the old engine's film in a picture's place, its picture shown
  // until the film starts.
  function replaceDynsrc(img) {
    const src = img.getAttribute('dynsrc');
    if (!src) return;
    const loop = img.getAttribute('loop');
    const start = (img.getAttribute('start') || 'fileopen').toLowerCase();
    const media = player(src, {
      film: true,
      autoplay: start.includes('fileopen'),
      loop: loop !== null && loop !== '0' && loop !== '1',
      controls: img.hasAttribute('controls'),
      width: img.getAttribute('width'),
      height: img.getAttribute('height'),
      poster: img.getAttribute('src') ? img.src : null,
    });
    if (start.includes('mouseover')) media.addEventListener('mouseover', () => media.play().catch(() => {}));
    img.replaceWith(media);
  }

  // The media player's object, or a Flash one, once all of it is read: its <param>s name the
  // file and how it plays.
  function paramOf(object, ...names) {
    for (const param of object.querySelectorAll(':scope > param'))
      if (names.includes((param.getAttribute('name') || '').toLowerCase())) return param.getAttribute('value');
    return null;
  }
  function takenObject(object) {
    if (!object) return null;
    const type = (object.getAttribute('type') || '').toLowerCase();
    const classid = (object.getAttribute('classid') || '').trim();
    const data = object.getAttribute('data');
    if (kFlashClass.test(classid) || isFlash(data, type)) return 'flash';
    if (kPlayerClasses.test(classid) || (data && (isFilm(data, type) || isSound(data, type)))) return 'player';
    return null;
  }
  // Fallback of the page's own for an animation: the view shows it, as it shows it for any
  // object it has no player for.
  const hasFallback = (object) =>
    [...object.childNodes].some((node) =>
      node.nodeType === Node.ELEMENT_NODE ? !['param', 'embed'].includes(node.localName) : node.nodeType === Node.TEXT_NODE && node.data.trim());
  function replaceObject(object) {
    const taken = takenObject(object);
    if (!taken || !object.isConnected) return;
    const width = object.getAttribute('width');
    const height = object.getAttribute('height');
    if (taken === 'flash') {
      const src = paramOf(object, ...kFlashFileParams) || object.getAttribute('data');
      if (src && !hasFallback(object)) object.replaceWith(placeholder(src, width, height));
      return;
    }
    const src = paramOf(object, ...kPlayerFileParams) || object.getAttribute('data');
    if (!src) return;
    const type = (object.getAttribute('type') || '').toLowerCase();
    const count = Number(paramOf(object, 'playcount') || 1);
    const controlsParam = paramOf(object, 'showcontrols', 'uimode', 'controller');
    const hidden = /^(0|false)$/i.test(height || '') || /hidden/i.test(object.style.visibility);
    object.replaceWith(player(src, {
      film: !isSound(src, type),
      autoplay: !isOff(paramOf(object, 'autostart', 'autoplay')),
      loop: count !== 1 || /^(true|1|-1)$/i.test(paramOf(object, 'loop') || ''),
      controls: !hidden && !isOff(controlsParam),
      width,
      height,
    }));
  }
  const objectsWhileReading = [];
  document.addEventListener('DOMContentLoaded', () => {
    objectsWhileReading.splice(0).forEach(replaceObject);
  }, {once: true});
  function replaceObjectWhenRead(object) {
    if (document.readyState === 'loading') objectsWhileReading.push(object);
    else replaceObject(object);
  }

  function adoptAllIn(node) {
    if (node.localName === 'bgsound' || node.localName === 'embed') return replaceOld(node);
    if (node.localName === 'img' && node.hasAttribute('dynsrc')) return replaceDynsrc(node);
    if (node.localName === 'object') replaceObjectWhenRead(node);
    if (isMedia(node)) adopt(node);
    else if (isSource(node)) adopt(node.parentNode);
    if (node.querySelectorAll) {
      node.querySelectorAll('object').forEach(replaceObjectWhenRead);
      node.querySelectorAll('bgsound, embed').forEach(replaceOld);
      node.querySelectorAll('img[dynsrc]').forEach(replaceDynsrc);
      node.querySelectorAll('audio, video').forEach(adopt);
    }
  }

  new MutationObserver((changes) => {
    for (const change of changes) {
      if (change.type === 'attributes') adoptAllIn(change.target);
      else change.addedNodes.forEach(adoptAllIn);
    }
  }).observe(document, {subtree: true, childList: true, attributes: true, attributeFilter: ['src']});

  // What a script sets, also on an element that is in no document (new Audio(…)).
  for (const proto of [HTMLMediaElement.prototype, HTMLSourceElement.prototype]) {
    const src = Object.getOwnPropertyDescriptor(proto, 'src');
    Object.defineProperty(proto, 'src', {
      configurable: true,
      enumerable: src.enumerable,
      get() {
        return asked.get(this) ?? src.get.call(this);
      },
      set(value) {
        src.set.call(this, value);
        adoptAllIn(this);
      },
    });
    proto.setAttribute = function (name, value) {
      nativeSetAttribute.call(this, name, value);
      if (String(name).toLowerCase() === 'src') adoptAllIn(this);
    };
  }

  HTMLMediaElement.prototype.play = function () {
    const waiting = ready.get(this);
    return waiting ? waiting.then(() => nativePlay.call(this)) : nativePlay.call(this);
  };

  const NativeAudio = window.Audio;
  function Audio(src) {
    const audio = new NativeAudio();
    if (src !== undefined) audio.src = src;
    return audio;
  }
  Audio.prototype = NativeAudio.prototype;
  window.Audio = Audio;
})();
