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

  // window.navigate(url): the old engine's name for going to a page.
  define(window, 'navigate', (url) => location.assign(String(url)));

  // document.parentWindow: the window the document is shown in.
  defineGetter(Document.prototype, 'parentWindow', function () {
    return this.defaultView;
  });

  // element.runtimeStyle: the style that overrides every other; the element's own is the
  // nearest this engine has.
  defineGetter(Element.prototype, 'runtimeStyle', function () {
    return this.style;
  });

  // style.pixelLeft and the like, in pixels, and style.posLeft and the like, in the unit the
  // value is written in.
  const sides = ['left', 'top', 'width', 'height', 'right', 'bottom'];
  const capital = (side) => side[0].toUpperCase() + side.slice(1);
  for (const side of sides) {
    if (!(`pixel${capital(side)}` in CSSStyleDeclaration.prototype)) {
      Object.defineProperty(CSSStyleDeclaration.prototype, `pixel${capital(side)}`, {
        configurable: true,
        get() {
          return parseInt(this[side], 10) || 0;
        },
        set(value) {
          this[side] = `${Math.round(Number(value) || 0)}px`;
        },
      });
    }
    if (!(`pos${capital(side)}` in CSSStyleDeclaration.prototype)) {
      Object.defineProperty(CSSStyleDeclaration.prototype, `pos${capital(side)}`, {
        configurable: true,
        get() {
          return parseFloat(this[side]) || 0;
        },
        set(value) {
          const unit = /[a-z%]+$/i.exec(this[side]);
          this[side] = `${Number(value) || 0}${unit ? unit[0] : 'px'}`;
        },
      });
    }
  }

  // The old engine's alpha filter, "alpha(opacity=50)" written to style.filter, and
  // element.filters.alpha.opacity: the element's opacity. Its other filters (the transitions
  // of a slide show) do nothing, so the pictures change without them.
  const kAlpha = /alpha\s*\(\s*opacity\s*=\s*([\d.]+)/i;
  let filterOwner = Object.getPrototypeOf(document.createElement('div').style);
  while (filterOwner && !Object.getOwnPropertyDescriptor(filterOwner, 'filter')) filterOwner = Object.getPrototypeOf(filterOwner);
  const filter = filterOwner && Object.getOwnPropertyDescriptor(filterOwner, 'filter');
  const oldFilters = new WeakMap();  // style → the old engine's filter text it was given
  if (filter && filter.set) {
    Object.defineProperty(filterOwner, 'filter', {
      configurable: true,
      enumerable: filter.enumerable,
      get() {
        return oldFilters.get(this) ?? filter.get.call(this);
      },
      set(value) {
        const alpha = kAlpha.exec(String(value));
        if (!alpha && !/progid\s*:/i.test(String(value))) {
          oldFilters.delete(this);
          return filter.set.call(this, value);
        }
        oldFilters.set(this, String(value));
        if (alpha) this.opacity = String(Math.min(100, Number(alpha[1])) / 100);
      },
    });
  }
  function oldFilter(element) {
    const opacity = {
      get() {
        return Math.round(parseFloat(getComputedStyle(element).opacity) * 100);
      },
      set(value) {
        element.style.opacity = String(Math.max(0, Math.min(100, Number(value) || 0)) / 100);
      },
    };
    // The old engine took its objects' method names in any letter case, and its own help wrote
    // them Apply() and Play().
    const still = () => {};
    const transition = {enabled: true, status: 0, duration: 0};
    for (const name of ['apply', 'Apply', 'play', 'Play', 'stop', 'Stop']) transition[name] = still;
    Object.defineProperty(transition, 'opacity', opacity);
    Object.defineProperty(transition, 'Opacity', opacity);
    return transition;
  }
  defineGetter(Element.prototype, 'filters', function () {
    const element = this;
    return new Proxy({}, {
      get(own, name) {
        if (name === 'length') return 1;
        if (name === 'item') return () => oldFilter(element);
        return typeof name === 'string' ? oldFilter(element) : undefined;
      },
    });
  });

  // document.selection: the reader's selection, the old engine's way.
  function textRange(selection) {
    const range = selection.rangeCount ? selection.getRangeAt(0) : document.createRange();
    return {
      get text() {
        return range.toString();
      },
      set text(value) {
        range.deleteContents();
        range.insertNode(document.createTextNode(String(value)));
      },
      get htmlText() {
        const holder = document.createElement('div');
        holder.append(range.cloneContents());
        return holder.innerHTML;
      },
      parentElement() {
        const node = range.commonAncestorContainer;
        return node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
      },
      pasteHTML(html) {
        range.deleteContents();
        range.insertNode(range.createContextualFragment(String(html)));
      },
      collapse(toStart = true) {
        range.collapse(toStart);
      },
      select() {
        selection.removeAllRanges();
        selection.addRange(range);
      },
      execCommand: (command, ui, value) => document.execCommand(command, ui, value),
    };
  }
  defineGetter(Document.prototype, 'selection', function () {
    const selection = this.getSelection();
    return {
      get type() {
        return selection.isCollapsed ? 'None' : 'Text';
      },
      empty: () => selection.removeAllRanges(),
      clear: () => selection.deleteFromDocument(),
      createRange: () => textRange(selection),
    };
  });

  // element.fireEvent('onclick'): the event, raised by the page.
  define(Document.prototype, 'createEventObject', () => ({}));
  define(EventTarget.prototype, 'fireEvent', function (name, from) {
    const type = String(name).replace(/^on/i, '').toLowerCase();
    const init = {bubbles: true, cancelable: true, view: window};
    for (const key of ['clientX', 'clientY', 'screenX', 'screenY', 'button', 'keyCode', 'ctrlKey', 'altKey', 'shiftKey'])
      if (from && key in from) init[key] = from[key];
    let event;
    if (/^(click|dblclick|contextmenu|mouse)/.test(type)) event = new MouseEvent(type, init);
    else if (/^key/.test(type)) event = new KeyboardEvent(type, init);
    else event = new Event(type, init);
    return this.dispatchEvent(event);
  });

  // style.setExpression('top', 'document.body.scrollTop + 10'): the value worked out again as
  // the page scrolls, resizes or is clicked, as the old engine worked it out whenever anything
  // changed.
  const expressions = new Map();  // style → its properties' expressions, each {compute, text}
  const kUnitless = /^(zIndex|opacity|fontWeight|zoom|lineHeight)$/;
  const camel = (name) => String(name).replace(/-([a-z])/g, (m, letter) => letter.toUpperCase());
  function workOut() {
    for (const [style, properties] of expressions) {
      for (const [property, {compute}] of properties) {
        try {
          const value = compute();
          style[property] = typeof value === 'number' && !kUnitless.test(property) ? `${value}px` : String(value);
        } catch {}
      }
    }
  }
  for (const type of ['scroll', 'resize', 'click', 'load']) addEventListener(type, workOut, true);
  function ownerOf(style) {
    for (const element of document.querySelectorAll('*')) if (element.style === style) return element;
    return null;
  }
  define(CSSStyleDeclaration.prototype, 'setExpression', function (property, expression) {
    const owner = ownerOf(this);
    const compute = () => Function(`return (${expression});`).call(owner);
    if (!expressions.has(this)) expressions.set(this, new Map());
    expressions.get(this).set(camel(property), {compute, text: String(expression)});
    workOut();
  });
  define(CSSStyleDeclaration.prototype, 'getExpression', function (property) {
    return expressions.get(this)?.get(camel(property))?.text;
  });
  define(CSSStyleDeclaration.prototype, 'removeExpression', function (property) {
    return Boolean(expressions.get(this)?.delete(camel(property)));
  });

  // document.forms(1), form.elements('javob'), frames('main'): the old engine's collections
  // answered being called as well as being indexed.
  const callables = new WeakMap();
  function callable(collection) {
    if (collection === null || typeof collection !== 'object') return collection;
    if (!callables.has(collection)) {
      const call = (which, index) => {
        const found = typeof which === 'number' || /^\d+$/.test(String(which)) ? collection[Number(which)] : collection[which];
        if (index === undefined || !found || found.length === undefined) return found ?? null;
        return found[index] ?? null;
      };
      callables.set(collection, new Proxy(call, {
        get(own, key) {
          const value = Reflect.get(collection, key);
          return typeof value === 'function' && key !== 'constructor' ? value.bind(collection) : value;
        },
        set: (own, key, value) => Reflect.set(collection, key, value),
        has: (own, key) => key in collection,
        ownKeys: () => [...new Set([...Reflect.ownKeys(collection), ...Reflect.ownKeys(call)])],
        getOwnPropertyDescriptor(own, key) {
          const found = Reflect.getOwnPropertyDescriptor(collection, key);
          if (found) return {...found, configurable: true};
          return Reflect.getOwnPropertyDescriptor(call, key);
        },
        getPrototypeOf: () => Object.getPrototypeOf(collection),
      }));
    }
    return callables.get(collection);
  }
  function makeCallable(prototype, name) {
    const own = prototype && Object.getOwnPropertyDescriptor(prototype, name);
    if (!own || !own.get) return;
    Object.defineProperty(prototype, name, {
      configurable: true,
      enumerable: own.enumerable,
      get() {
        return callable(own.get.call(this));
      },
    });
  }
  for (const name of ['forms', 'images', 'links', 'anchors']) makeCallable(Document.prototype, name);
  makeCallable(HTMLFormElement.prototype, 'elements');
  makeCallable(HTMLSelectElement.prototype, 'options');
  makeCallable(HTMLTableElement.prototype, 'rows');
  makeCallable(HTMLTableSectionElement.prototype, 'rows');
  makeCallable(HTMLTableRowElement.prototype, 'cells');
  const frames = callable(window);
  Object.defineProperty(window, 'frames', {value: frames, configurable: true, writable: true});
  defineGetter(Document.prototype, 'frames', function () {
    return this.defaultView ? this.defaultView.frames : null;
  });

  // An inline <script defer> ran, in the old engine, once the page was read, in its place among
  // the others deferred; this engine runs it at once, before the page below it exists.
  const deferred = [];
  const kScriptTypes = /^(|text\/(javascript|jscript|ecmascript)|application\/(x-)?javascript)$/i;
  const isDeferredInline = (node) =>
    node instanceof HTMLScriptElement && node.hasAttribute('defer') && !node.hasAttribute('src') &&
    kScriptTypes.test((node.getAttribute('type') || '').trim()) &&
    /^(|javascript[\d.]*|jscript)$/i.test((node.getAttribute('language') || '').trim());
  const parsing = new MutationObserver((changes) => {
    for (const change of changes) {
      for (const node of change.addedNodes) {
        if (!isDeferredInline(node)) continue;
        deferred.push({node, type: node.getAttribute('type')});
        node.setAttribute('type', 'text/kitob-deferred');
      }
    }
  });
  parsing.observe(document, {childList: true, subtree: true});
  document.addEventListener('DOMContentLoaded', () => {
    parsing.disconnect();
    for (const {node, type} of deferred) {
      const script = document.createElement('script');
      for (const attribute of node.attributes) script.setAttribute(attribute.name, attribute.value);
      if (type === null) script.removeAttribute('type');
      else script.setAttribute('type', type);
      script.text = node.text;
      node.replaceWith(script);
    }
  }, {once: true});
})();
