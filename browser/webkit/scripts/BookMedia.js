// The book's sound and film, played from the book itself.
//
// The engine's media player reads only web and blob: addresses; for one on the book's own
// scheme it finds no source at all and the element ends in "source not supported". So every
// audio and video element (and each of its <source> children) that names a book file is
// given the address where the program's loopback listener serves that file, before the player
// ever sees the book's address: the player reads it from there a piece at a time as it plays
// and seeks, by the book's own rules. The page keeps seeing the address it set. The old
// engine's <bgsound> and <img dynsrc>, the media player of that time (its <object> and an
// <embed> of a sound or film) get such an element too, with the player's controls where the
// page showed them; what no decoder here plays, and a Flash animation, get a box of ours in
// their place that names the file and offers it to the desktop's program.
(() => {
  'use strict';
  const kScheme = 'kitob-file:';  // the book server's
  const kMediaBase = KITOB_MEDIA_BASE;  // the listener and this run's secret; "" when there is none
  const asked = new WeakMap();          // element → the book address the page gave it
  const given = new WeakMap();          // element → the listener's address it was given for it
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

  // The book's addresses have no host: the path is all the listener needs.
  const playerAddress = (address) => (kMediaBase ? kMediaBase + new URL(address).pathname : address);

  const isMedia = (node) => node instanceof HTMLMediaElement;
  const isSource = (node) => node instanceof HTMLSourceElement && isMedia(node.parentNode);

  // Gives the element the listener's address in place of the book's, before the player
  // starts on it (or leaves the book's own, which then fails as it would have, when there is
  // no listener).
  function take(element) {
    const value = element.getAttribute('src');
    // No address, or the one given for the page's.
    if (value === null || value === given.get(element)) return false;
    asked.delete(element);
    const address = bookAddress(value);
    if (!address) return false;
    asked.set(element, address);
    const url = playerAddress(address);
    given.set(element, url);
    nativeSetAttribute.call(element, 'src', url);
    return true;
  }

  // The engine's player copies a whole web-served sound or film into a download buffer of its
  // own, in its sandbox's memory, when it is set up to preload all of it, as an autoplay or a
  // play() before its metadata are in sets it up; set up to preload only its metadata, it then
  // reads only what it plays and where it seeks. So the book's media preload their metadata,
  // and whatever would start them waits for those.
  const waitingToPlay = new WeakMap();  // media element → promise that its metadata are in
  function metadataOf(media) {
    if (media.readyState >= HTMLMediaElement.HAVE_METADATA) return Promise.resolve();
    if (!waitingToPlay.has(media)) {
      waitingToPlay.set(media, new Promise((done, failed) => {
        media.addEventListener('loadedmetadata', done, {once: true});
        media.addEventListener('error', failed, {once: true});
      }).finally(() => waitingToPlay.delete(media)));
    }
    return waitingToPlay.get(media);
  }
  function streamed(media) {
    if (media.preload !== 'none') media.preload = 'metadata';
    if (!media.autoplay) return;
    media.removeAttribute('autoplay');
    metadataOf(media).then(() => nativePlay.call(media)).catch(() => {});
  }

  function adopt(media) {
    const own = take(media);
    // A source child changed after the element chose among its sources is only tried anew by
    // a fresh load.
    const sources = [...media.children].filter(isSource).map(take).some(Boolean);
    if (own || sources) streamed(media);
    if (sources) media.load();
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
    // Replaced already, with the element it was found in.
    if (!old.isConnected) return;
    if (old.localName === 'embed' && takenObject(old.closest('object'))) return;  // goes with its object
    const media = mediaFor(old);
    if (media) old.replaceWith(media);
  }

  // <img dynsrc="film.avi">: the old engine's film in a picture's place, its picture shown
  // until the film starts.
  function replaceDynsrc(img) {
    const src = img.getAttribute('dynsrc');
    if (!src || !img.isConnected) return;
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
    if (!given.has(this) || this.readyState >= HTMLMediaElement.HAVE_METADATA) return nativePlay.call(this);
    return metadataOf(this).then(() => nativePlay.call(this));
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
