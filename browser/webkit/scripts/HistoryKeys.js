// The keys the old web control had for going back and forward: Alt+Left and Backspace go
// back, Alt+Right forward. Backspace in a text field edits the text, and a page that takes
// a key for itself (preventDefault, or returnValue = false in the old engine's way) keeps it.
(() => {
  'use strict';
  const kTextInputs = /^(text|search|password|email|url|tel|number|date|datetime-local|month|time|week)$/;

  function takesText(target) {
    if (!(target instanceof Element)) return false;
    if (target.isContentEditable || document.designMode === 'on') return true;
    if (target instanceof HTMLTextAreaElement) return true;
    return target instanceof HTMLInputElement && kTextInputs.test(target.type);
  }

  function stepOf(key) {
    const modifiers = (key.altKey ? 'Alt+' : '') + (key.ctrlKey ? 'Ctrl+' : '') + (key.shiftKey ? 'Shift+' : '') +
                      (key.metaKey ? 'Meta+' : '');
    const name = modifiers + key.key;
    if (name === 'Alt+ArrowLeft') return -1;
    if (name === 'Alt+ArrowRight') return 1;
    if (name === 'Backspace' && !takesText(key.target)) return -1;
    return 0;
  }

  addEventListener('keydown', (key) => {
    const step = stepOf(key);
    // Decided once every handler of the page has seen the key.
    if (step) setTimeout(() => key.defaultPrevented || history.go(step));
  });
})();
