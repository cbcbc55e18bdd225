/*
 * Fills a menu look from an asset. It starts from a default-built look and passes each field's
 * current value as the fallback for its own key, so the defaults live in the struct and not here.
 */
#include "game/content/main_menu_look.h"

#include "game/content/play_screen_layout.h"

namespace zarnok {

UI::MenuLook mainMenuLook(const AssetFile& a) {
  UI::MenuLook l;
  UI::MenuLook::Palette& p = l.palette;
  struct Entry {
    const char* key;
    zk::Color* color;
  };
  // The table pairs each key with the address of its field in l, so one loop both reads the
  // default and writes the result.
  for (Entry e : {Entry{"palette.panel", &p.panel}, Entry{"palette.panelRaised", &p.panelRaised},
                  Entry{"palette.shadow", &p.shadow}, Entry{"palette.accent", &p.accent}, Entry{"palette.coin", &p.coin},
                  Entry{"palette.gem", &p.gem}, Entry{"palette.text", &p.text}, Entry{"palette.textSoft", &p.textSoft},
                  Entry{"palette.badge", &p.badge}, Entry{"palette.barTrack", &p.barTrack},
                  Entry{"palette.veil", &p.veil}})
    *e.color = assetColor(a, e.key, *e.color);
  // The last two numbers are the accepted range, so a title size belongs within 20 to 400.
  l.type.title = a.getFloat("type.title", l.type.title, 20, 400);
  l.type.heading = a.getFloat("type.heading", l.type.heading, 16, 300);
  l.type.body = a.getFloat("type.body", l.type.body, 12, 200);
  l.type.caption = a.getFloat("type.caption", l.type.caption, 10, 160);
  l.headerHeight = a.getFloat("headerHeight", l.headerHeight, 150, 600);
  l.bottomPanelHeight = a.getFloat("bottomPanelHeight", l.bottomPanelHeight, 120, 900);
  l.shadeAlpha = a.getFloat("shadeAlpha", l.shadeAlpha, 0, 1);
  l.title = a.getString("title", l.title);
  l.tapHint = a.getString("tapHint", l.tapHint);
  return l;
}

}  // namespace zarnok
