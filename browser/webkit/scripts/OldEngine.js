// The commonest calls of the platform's old web engine that this engine lacks, so that a
// book's script written for it runs on past them (most often to the code that builds its
// menu). Each is defined only where the engine has nothing of that name, so a page written
// for current engines meets nothing new. window.event, event.srcElement and
// event.returnValue the engine has of its own.
(() => {
  'use strict';
  function define(target, name, value) {
    if (target && !(name in target)) Object.defineProperty(target, name, {value, configurable: true, writable: true});
  }
  function defineGetter(target, name, get) {
    if (target && !(name in target)) Object.defineProperty(target, name, {get, configurable: true});
  }

  // element.attachEvent('onclick', f): f is called with the event, and with the window as `this`.
  const attached = new WeakMap();  // handler → its listeners, each {target, type, listener}
  define(EventTarget.prototype, 'attachEvent', function (name, handler) {
    if (typeof handler !== 'function' || !/^on./i.test(name)) return false;
    const type = name.slice(2).toLowerCase();
    if (!attached.has(handler)) attached.set(handler, []);
    const listener = (event) => handler.call(window, event);
    attached.get(handler).push({target: this, type, listener});
    this.addEventListener(type, listener);
    return true;
  });
  define(EventTarget.prototype, 'detachEvent', function (name, handler) {
    const listeners = attached.get(handler) || [];
    const type = String(name).slice(2).toLowerCase();
    const found = listeners.findIndex((l) => l.target === this && l.type === type);
    if (found < 0) return;
    this.removeEventListener(type, listeners[found].listener);
    listeners.splice(found, 1);
  });

  // The style the element is shown with.
  defineGetter(Element.prototype, 'currentStyle', function () {
    return getComputedStyle(this);
  });

  // document.all.tags('DIV'): the elements of that tag.
  if (window.HTMLAllCollection) {
    define(HTMLAllCollection.prototype, 'tags', (name) => document.getElementsByTagName(String(name)));
  }

  // Adding the page to the reader's favourites: the book is the reader's already.
  if (!('external' in window)) define(window, 'external', {});
  define(window.external, 'AddFavorite', () => {});

  // A modal dialog opens its page in the book's one view; the caller cannot wait for it, so
  // the call returns at once, and the reader comes back to the page with Back (or the dialog
  // page's own close button). The dialog page finds its dialogArguments.
  const kDialog = 'kitob.showModalDialog';
  define(window, 'showModalDialog', (url, dialogArguments) => {
    const page = new URL(String(url), document.baseURI).href;
    try {
      sessionStorage.setItem(kDialog, JSON.stringify({page, dialogArguments}));
    } catch {
      // Arguments that cannot be kept are not passed on.
    }
    window.top.location.assign(page);
  });
  let opened = null;
  try {
    opened = JSON.parse(sessionStorage.getItem(kDialog));
  } catch {}
  if (opened && window === window.top && opened.page === location.href) {
    sessionStorage.removeItem(kDialog);
    define(window, 'dialogArguments', opened.dialogArguments);
    window.close = () => history.back();
  }
})();
