// The old engine's dialogs and popups, shown inside the book's one view: a modal dialog's page
// in a box of the dialog's size over the page that opened it, a popup in a box at the place
// the page gives. The calling page stays as it was and its script goes on after the call;
// the old call waited for the dialog to close, which no page's script can, so the call comes
// back at once, with no return value.
(() => {
  'use strict';
  const kDialog = Symbol.for('kitob.dialog');  // the frame element's: what its page is handed
  const kClose = 'Yopish';
  const kTopmost = '2147483647';

  function define(target, name, value) {
    if (target && !(name in target)) Object.defineProperty(target, name, {value, configurable: true, writable: true});
  }

  // A box of ours in the page's document that the page's styles and scripts do not reach.
  function shadowBox(doc, css) {
    const host = doc.createElement('div');
    host.style.cssText = 'all:initial';
    const shadow = host.attachShadow({mode: 'closed'});
    const style = doc.createElement('style');
    style.textContent = css;
    shadow.append(style);
    (doc.body && doc.body.localName !== 'frameset' ? doc.body : doc.documentElement).append(host);
    return {host, shadow};
  }

  // "dialogWidth:300px; dialogHeight:20em; center:yes", as the old engine read it.
  function featuresOf(text) {
    const features = new Map();
    for (const part of String(text ?? '').split(/[;,]/)) {
      const [name, value] = part.split(/[:=]/).map((word) => (word || '').trim().toLowerCase());
      if (name) features.set(name, value);
    }
    return features;
  }

  function pixels(value, whole) {
    const length = /^(-?[\d.]+)\s*(px|em|pt|cm|mm|in|%)?$/.exec(value || '');
    if (!length) return null;
    const n = parseFloat(length[1]);
    const unit = {px: 1, em: 16, pt: 4 / 3, cm: 96 / 2.54, mm: 96 / 25.4, in: 96, '%': whole / 100}[length[2] || 'px'];
    return Math.round(n * unit);
  }

  // The page that opened the dialog: the whole view's, unless that is a frame set, over which
  // nothing of a page's own shows.
  function hostWindow() {
    try {
      const top = window.top;
      if (top.document.body && top.document.body.localName !== 'frameset') return top;
    } catch {}
    return window;
  }

  const kDialogStyle = `
    .cover { position: fixed; inset: 0; z-index: ${kTopmost}; background: transparent; }
    .box { position: fixed; display: flex; flex-direction: column; box-sizing: border-box;
           background: #fff; border: 1px solid #555; box-shadow: 0 4px 24px rgba(0,0,0,.45); }
    .bar { display: flex; align-items: center; height: 28px; flex: none; padding: 0 0 0 8px;
           background: #dcdcdc; color: #000; font: 13px sans-serif; }
    .title { flex: 1; overflow: hidden; white-space: nowrap; text-overflow: ellipsis; }
    button { width: 36px; height: 28px; border: 0; background: transparent; font: 18px sans-serif; cursor: pointer; }
    button:hover { background: #c42b1c; color: #fff; }
    iframe { flex: 1; width: 100%; border: 0; background: #fff; }`;

  function openDialog(url, dialogArguments, features) {
    const page = new URL(String(url), document.baseURI).href;
    const host = hostWindow();
    const doc = host.document;
    const asked = featuresOf(features);
    const width = Math.min(pixels(asked.get('dialogwidth'), host.innerWidth) ?? 640, host.innerWidth);
    const height = Math.min((pixels(asked.get('dialogheight'), host.innerHeight) ?? 480) + 28, host.innerHeight);
    const left = pixels(asked.get('dialogleft'), host.innerWidth) ?? Math.round((host.innerWidth - width) / 2);
    const top = pixels(asked.get('dialogtop'), host.innerHeight) ?? Math.round((host.innerHeight - height) / 2);

    const {host: box, shadow} = shadowBox(doc, kDialogStyle);
    const cover = doc.createElement('div');
    cover.className = 'cover';
    const frame = doc.createElement('div');
    frame.className = 'box';
    Object.assign(frame.style, {
      left: `${Math.max(0, Math.min(left, host.innerWidth - width))}px`,
      top: `${Math.max(0, Math.min(top, host.innerHeight - height))}px`,
      width: `${width}px`,
      height: `${height}px`,
    });
    const bar = doc.createElement('div');
    bar.className = 'bar';
    const title = doc.createElement('span');
    title.className = 'title';
    const close = doc.createElement('button');
    close.textContent = '\u00d7';
    close.title = kClose;
    close.setAttribute('aria-label', kClose);
    const view = doc.createElement('iframe');
    bar.append(title, close);
    frame.append(bar, view);
    cover.append(frame);
    shadow.append(cover);

    let open = true;
    const onKey = (key) => key.key === 'Escape' && end();
    function end() {
      if (!open) return;
      open = false;
      box.remove();
      doc.removeEventListener('keydown', onKey, true);
      try {
        window.focus();
      } catch {}
    }
    view[kDialog] = {dialogArguments, close: end};
    view.addEventListener('load', () => {
      try {
        title.textContent = view.contentDocument.title;
      } catch {}
    });
    close.addEventListener('click', end);
    doc.addEventListener('keydown', onKey, true);
    view.src = page;
    view.focus();
    return view;
  }

  define(window, 'showModalDialog', (url, dialogArguments, features) => {
    openDialog(url, dialogArguments, features);
  });
  define(window, 'showModelessDialog', (url, dialogArguments, features) => {
    return openDialog(url, dialogArguments, features).contentWindow;
  });

  // The dialog's own page: its arguments, and its close, Escape included, ending the dialog.
  let opened = null;
  try {
    opened = window.frameElement && window.frameElement[kDialog];
  } catch {}
  if (opened) {
    define(window, 'dialogArguments', opened.dialogArguments);
    define(window, 'returnValue', undefined);
    window.close = () => opened.close();
    addEventListener('keydown', (key) => key.key === 'Escape' && opened.close());
  }

  // The whole view's window.close() ends the program when the reader's click or key asked for
  // it (WindowClose.js judges that); the engine's own would do nothing, or close the view.
  if (window === window.top && !opened) window.close = () => dispatchEvent(new Event('kitob-close'));

  // window.createPopup(): a box of its own document, shown at a place the page gives, gone at
  // the reader's next press anywhere else, as the old engine's popup was.
  let shownPopup = null;
  function createPopup() {
    const {host, shadow} = shadowBox(
        document, `iframe { position: fixed; display: none; border: 0; margin: 0; padding: 0;
                   z-index: ${kTopmost}; background: #fff; }`);
    const view = document.createElement('iframe');
    shadow.append(view);
    const doc = view.contentDocument;
    if (doc) Object.defineProperty(doc, 'parentWindow', {value: view.contentWindow, configurable: true});
    const popup = {
      document: doc,
      get isOpen() {
        return view.style.display === 'block';
      },
      show(x, y, width, height, element) {
        if (shownPopup && shownPopup !== popup) shownPopup.hide();
        const from = element && element.getBoundingClientRect ? element.getBoundingClientRect() : {left: 0, top: 0};
        Object.assign(view.style, {
          display: 'block',
          left: `${from.left + Number(x || 0)}px`,
          top: `${from.top + Number(y || 0)}px`,
          width: `${Number(width || 0)}px`,
          height: `${Number(height || 0)}px`,
        });
        shownPopup = popup;
      },
      hide() {
        view.style.display = 'none';
        if (shownPopup === popup) shownPopup = null;
      },
    };
    addEventListener('mousedown', (press) => press.target !== host && popup.hide(), true);
    return popup;
  }
  define(window, 'createPopup', createPopup);
})();
