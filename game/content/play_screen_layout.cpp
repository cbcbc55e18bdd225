/*
 * Reads the play screen's layout from an asset, with the struct's own values as fallbacks. Values
 * are checked one at a time as they are read; the dial's two angles are then checked as a pair,
 * since each can be in range while their span is not. The colour reader here also serves other
 * asset readers.
 */
#include "game/content/play_screen_layout.h"

#include <cmath>

#include "engine/core/log.h"

namespace zarnok {

// A colour is taken whole or not at all: [1, 0.5, 0, 1] passes, while three entries, a text entry
// or a 1.2 anywhere returns def without clamping.
zk::Color assetColor(const AssetFile& a, const std::string& key, zk::Color def) {
  const nlohmann::json* v = a.find(key);
  bool ok = v && v->is_array() && v->size() == 4;
  for (size_t i = 0; ok && i < 4; i++) {
    ok = (*v)[i].is_number();
    if (ok) {
      double c = (*v)[i].get<double>();
      ok = std::isfinite(c) && c >= 0 && c <= 1;
    }
  }
  if (!ok) {
    // When the asset itself didn't load, the default is used silently instead of one warning per
    // colour.
    if (a.loaded())
      zk::log::get("assets")->warn("{}: key '{}' is not an [r, g, b, a] colour in 0..1; using the default colour",
                                   a.name(), key);
    return def;
  }
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
}

PlayScreenLayout playScreenLayout(const AssetFile& a) {
  PlayScreenLayout l;
  UI::GearDialLook& d = l.dial;
  d.diameter = a.getFloat("gearDial.diameter", d.diameter, 50, 1080);
  // The position is read as a three-part vector, and its z is dropped.
  zk::Vector3 at = a.getVector3("gearDial.position", {d.position.x, d.position.y, 0});
  d.position = {at.x, at.y};
  d.startAngle = a.getFloat("gearDial.startAngle", d.startAngle, -360, 360);
  d.finishAngle = a.getFloat("gearDial.finishAngle", d.finishAngle, -360, 360);
  // Each angle may lie anywhere from -360 to 360, so a pair such as 360 and -360 spans 720.
  // Exactly 360, one full turn, is allowed.
  if (std::fabs(d.startAngle - d.finishAngle) > 360) {
    zk::log::get("assets")->warn("{}: the gear dial spans more than a full turn; using the default angles", a.name());
    // Both angles go back together, so that a custom one isn't paired with a default. The defaults
    // come from a fresh GearDialLook because d has already been overwritten.
    d.startAngle = UI::GearDialLook{}.startAngle;
    d.finishAngle = UI::GearDialLook{}.finishAngle;
  }
  d.filling = a.getBool("gearDial.filling", d.filling);
  d.timerColor = assetColor(a, "gearDial.timerColor", d.timerColor);
  d.goodColor = assetColor(a, "gearDial.goodColor", d.goodColor);
  d.perfectColor = assetColor(a, "gearDial.perfectColor", d.perfectColor);
  d.backColor = assetColor(a, "gearDial.backColor", d.backColor);
  d.trackColor = assetColor(a, "gearDial.trackColor", d.trackColor);
  d.finishMarkColor = assetColor(a, "gearDial.finishMarkColor", d.finishMarkColor);
  d.blinkShiftDuration = a.getFloat("gearDial.blinkShiftDuration", d.blinkShiftDuration, 0, 10);
  d.blinkShiftBackDuration = a.getFloat("gearDial.blinkShiftBackDuration", d.blinkShiftBackDuration, 0, 10);
  d.scaleUpAmount = a.getFloat("gearDial.scaleUpAmount", d.scaleUpAmount, 0, 2);
  d.scaleUpDuration = a.getFloat("gearDial.scaleUpDuration", d.scaleUpDuration, 0, 10);
  d.scaleUpBackDuration = a.getFloat("gearDial.scaleUpBackDuration", d.scaleUpBackDuration, 0, 10);
  // A loss of the whole scale or more would flip the dial.
  d.scaleDownAmount = a.getFloat("gearDial.scaleDownAmount", d.scaleDownAmount, 0, 0.9f);
  d.scaleDownDuration = a.getFloat("gearDial.scaleDownDuration", d.scaleDownDuration, 0, 10);
  d.scaleDownBackDuration = a.getFloat("gearDial.scaleDownBackDuration", d.scaleDownBackDuration, 0, 10);
  l.headerHeight = a.getFloat("headerHeight", l.headerHeight, 0, 1920);
  return l;
}

}  // namespace zarnok
