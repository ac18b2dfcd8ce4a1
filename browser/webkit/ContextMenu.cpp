/*
 * Puts the reader's words on a context menu by swapping items: each stock item whose action is in
 * the table is taken out and a new one, with the same action and a label from MenuLabel, goes in
 * at its place. Submenus are worked through by recursion, and what the table does not name keeps
 * the engine's item and label.
 */
#include "ContextMenu.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "Dialogs.h"

namespace {

using messages::MenuCommand;

constexpr std::pair<WebKitContextMenuAction, MenuCommand> kCommands[] = {
    {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, MenuCommand::Back},
    {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, MenuCommand::Forward},
    {WEBKIT_CONTEXT_MENU_ACTION_STOP, MenuCommand::Stop},
    {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, MenuCommand::Reload},
    {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, MenuCommand::OpenLink},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD, MenuCommand::CopyLinkAddress},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD, MenuCommand::CopyImage},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD, MenuCommand::CopyImageAddress},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY_VIDEO_LINK_TO_CLIPBOARD, MenuCommand::CopyVideoAddress},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY_AUDIO_LINK_TO_CLIPBOARD, MenuCommand::CopyAudioAddress},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY, MenuCommand::Copy},
    {WEBKIT_CONTEXT_MENU_ACTION_CUT, MenuCommand::Cut},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE, MenuCommand::Paste},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, MenuCommand::PasteAsPlainText},
    {WEBKIT_CONTEXT_MENU_ACTION_DELETE, MenuCommand::Delete},
    {WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, MenuCommand::SelectAll},
    {WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PLAY, MenuCommand::Play},
    {WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PAUSE, MenuCommand::Pause},
    {WEBKIT_CONTEXT_MENU_ACTION_MEDIA_MUTE, MenuCommand::Mute},
    {WEBKIT_CONTEXT_MENU_ACTION_TOGGLE_MEDIA_CONTROLS, MenuCommand::ShowMediaControls},
    {WEBKIT_CONTEXT_MENU_ACTION_TOGGLE_MEDIA_LOOP, MenuCommand::Loop},
    {WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS, MenuCommand::InputMethods},
    {WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI, MenuCommand::InsertEmoji},
    {WEBKIT_CONTEXT_MENU_ACTION_UNICODE, MenuCommand::InsertUnicode},
};

}  // namespace

void NameMenuInUzbek(WebKitContextMenu* menu) {
  // The swaps below change the menu's own list, so the walk goes over a copy. The copy is shallow
  // and holds no references: an item is not touched again once it is removed.
  GList* items = g_list_copy(webkit_context_menu_get_items(menu));
  guint position = 0;
  // The position moves on for skipped items too. With Back, a separator and Copy, Copy is removed
  // at 2 and its successor inserted at 2, so later positions still hold.
  for (GList* i = items; i; i = i->next, ++position) {
    auto* item = WEBKIT_CONTEXT_MENU_ITEM(i->data);
    if (WebKitContextMenu* submenu = webkit_context_menu_item_get_submenu(item)) NameMenuInUzbek(submenu);
    const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
    const auto* named = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [action](const auto& command) { return command.first == action; });
    // An item with a submenu stays, as its replacement would come without that submenu.
    if (named == std::end(kCommands) || webkit_context_menu_item_get_submenu(item)) continue;
    const std::string label = messages::MenuLabel(named->second);
    webkit_context_menu_remove(menu, item);
    webkit_context_menu_insert(menu, webkit_context_menu_item_new_from_stock_action_with_label(action, label.c_str()),
                               gint(position));
  }
  g_list_free(items);
}
