// Hands the engine a page's window.close() of the whole view while the reader's own click or
// key is being answered, as the old engine closed its window then; at any other time the call
// does nothing. Runs in the keys' world, where the page's scripts cannot reach the handler: the
// page's world only says that it called (OldDialogs.js), and this world judges whether the
// reader had just pressed.
(() => {
  'use strict';
  if (window !== window.top) return;
  let pressedAt = -Infinity;
  for (const type of ['mousedown', 'mouseup', 'click', 'keydown', 'keyup']) {
    addEventListener(type, (press) => {
      if (press.isTrusted) pressedAt = performance.now();
    }, true);
  }
  // How long after the press a call still counts as asked for by it.
  const kPressCounts = 1000;
  const byTheReader = () =>
    navigator.userActivation ? navigator.userActivation.isActive : performance.now() - pressedAt < kPressCounts;
  addEventListener('kitob-close', () => {
    if (byTheReader()) webkit.messageHandlers.kitobClose.postMessage(null);
  });
})();
