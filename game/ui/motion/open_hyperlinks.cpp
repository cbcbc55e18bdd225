/*
 * Passes the stored address to the platform's current opener and returns its result, or warns and
 * returns false without one.
 */
#include "game/ui/motion/open_hyperlinks.h"

#include "engine/core/log.h"
#include "platform/url_opener/url_opener.h"

namespace UI {

bool OpenHyperlinks::OpenHyperlink() {
  zk::platform::UrlOpener* opener = zk::platform::UrlOpener::current();
  if (!opener) {
    zk::log::get("url")->warn("no browser to open \"{}\" in", _hyperlink);
    return false;
  }
  return opener->open(_hyperlink);
}

}  // namespace UI
