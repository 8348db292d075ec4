// A compiled gettext catalogue (.mo), as msgfmt writes it from po/LANG.po.
#pragma once

#include <map>
#include <string>

class Catalogue {
 public:
  // False, with the reason on standard error, when the file cannot be read or is not a catalogue.
  bool Load(const std::string& path);
  // The translation of `text` in `context`, or `text` itself where the catalogue has none.
  std::string Translated(const std::string& context, const std::string& text) const;
  // False where the catalogue has no translation of `text` in `context`.
  bool Find(const std::string& context, const std::string& text, std::string& translation) const;

 private:
  std::map<std::string, std::string> translations_;  // "context\4text" -> translation
};
