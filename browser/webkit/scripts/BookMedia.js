// The book's sound and film, played from the book itself.
//
// The engine's media player fetches only web and blob: addresses; for one on the book's own
// scheme it finds no source at all and the element ends in "source not supported". So every
// audio and video element (and each of its <source> children) that names a book file is
// given the same bytes as a blob: address instead, before the player ever sees the book's
// address. The page keeps seeing the address it set. The old engine's <bgsound>, and an
// <embed> of a sound or film for the media player of that time, get such an element too.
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
  const kFilmNames = /\.(avi|wmv|asf|mpe?g|mp4|m4v|mov|ogv|webm)$/i;
  const kSoundNames = /\.(mp3|wav|wma|mid|midi|rmi|ogg|oga|m4a|aac|au|aiff?)$/i;
  const isOff = (value) => /^(false|0|no)$/i.test(value || '');

  function mediaFor(old) {
    const src = old.getAttribute('src');
    const type = (old.getAttribute('type') || '').toLowerCase();
    const path = src ? src.split(/[?#]/)[0] : '';
    const film = type.startsWith('video/') || kFilmNames.test(path);
    if (!src || (old.localName === 'embed' && !film && !type.startsWith('audio/') && !kSoundNames.test(path))) return null;
    const media = document.createElement(film ? 'video' : 'audio');
    const loop = old.getAttribute('loop');
    media.loop = loop !== null && !isOff(loop) && loop !== '1';
    media.autoplay = !isOff(old.getAttribute('autostart') ?? old.getAttribute('autoplay'));
    if (old.localName === 'embed' && !/^(true|1|hidden)$/i.test(old.getAttribute('hidden') || '')) {
      media.controls = true;
      for (const side of ['width', 'height']) if (old.hasAttribute(side)) media.setAttribute(side, old.getAttribute(side));
    }
    media.setAttribute('src', src);
    return media;
  }

  function replaceOld(old) {
    const media = mediaFor(old);
    if (media) old.replaceWith(media);
  }

  function adoptAllIn(node) {
    if (node.localName === 'bgsound' || node.localName === 'embed') return replaceOld(node);
    if (isMedia(node)) adopt(node);
    else if (isSource(node)) adopt(node.parentNode);
    if (node.querySelectorAll) {
      node.querySelectorAll('bgsound, embed').forEach(replaceOld);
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
