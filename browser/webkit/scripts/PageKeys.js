// Hands the engine each key the reader presses in a page and the page lets through, so the
// reader's keys (ReaderKeys.h) work in the page as on the toolbar. Runs in a world of its
// own, where the page's scripts cannot reach the handler, and passes on only the reader's own
// presses, never a key event a script made. A page that takes a key for itself
// (preventDefault, or returnValue = false in the old engine's way) keeps it. It also brings
// the keyboard into the page from the toolbar (kitobEnterPage), to the page's first control
// in its tab order, or its last one.
(() => {
  'use strict';
  const kTextInputs = /^(text|search|password|email|url|tel|number|date|datetime-local|month|time|week)$/;
  const kLatinLetter = /^Key([A-Z])$/;

  function takesText(target) {
    if (!(target instanceof Element)) return false;
    if (target.isContentEditable || document.designMode === 'on') return true;
    if (target instanceof HTMLTextAreaElement) return true;
    return target instanceof HTMLInputElement && kTextInputs.test(target.type);
  }

  // Ctrl+Q is the same key on a Cyrillic layout as on a Latin one, as in every program.
  function nameOf(key) {
    const latin = kLatinLetter.exec(key.code);
    if (latin && key.key.length === 1 && key.key > '\u007f') return latin[1].toLowerCase();
    return key.key;
  }

  const kTakesKeyboard = 'a[href], area[href], button, input, select, textarea, iframe, summary, [tabindex], ' +
                         '[contenteditable]';

  // The page's controls in the order Tab goes through them: those with a tab index above 0 by
  // their index, then the rest as the page lists them.
  function tabOrder() {
    const reached = [...document.querySelectorAll(kTakesKeyboard)].filter(
        (e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0 &&
            getComputedStyle(e).visibility === 'visible');
    const numbered = reached.filter((e) => e.tabIndex > 0).sort((a, b) => a.tabIndex - b.tabIndex);
    return numbered.concat(reached.filter((e) => e.tabIndex === 0));
  }

  globalThis.kitobEnterPage = (atStart) => {
    const order = tabOrder();
    const target = atStart ? order[0] : order[order.length - 1];
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
    if (target) target.focus();
  };

  addEventListener('keydown', (key) => {
    if (!key.isTrusted) return;
    const pressed = {
      key: nameOf(key),
      ctrl: key.ctrlKey,
      alt: key.altKey,
      shift: key.shiftKey,
      meta: key.metaKey,
      inTextField: takesText(key.target),
    };
    // Decided once every handler of the page has seen the key.
    setTimeout(() => key.defaultPrevented || webkit.messageHandlers.kitobKey.postMessage(pressed));
  });
})();
