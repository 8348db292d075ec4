#include "art/tune/score.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "art/tune/notation.h"

namespace quillo_art {
namespace {

struct Percussion {
  const char* name;
  int key;  // General MIDI percussion key on channel 10
};

const Percussion kPercussion[] = {
    {"kick", 36},     {"stick", 37},    {"snare", 38},        {"clap", 39},     {"hat", 42},
    {"pedalhat", 44}, {"openhat", 46},  {"crash", 49},        {"ride", 51},     {"tambourine", 54},
    {"cowbell", 56},  {"bongo", 60},    {"lowbongo", 61},     {"cabasa", 69},   {"maracas", 70},
    {"hiblock", 76},  {"lowblock", 77}, {"mutetriangle", 80}, {"triangle", 81},
};

bool ParseInt(const std::string& text, long low, long high, int* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || number < low || number > high) return false;
  *value = int(number);
  return true;
}

bool ParseKey(const std::string& name, int* key) {
  for (const Percussion& p : kPercussion) {
    if (name == p.name) {
      *key = p.key;
      return true;
    }
  }
  return ParseNoteName(name, key);
}

// "4", "8.", ...: ticks of that note value.
bool ParseDuration(const std::string& text, int division, uint32_t* ticks) {
  const bool dotted = !text.empty() && text.back() == '.';
  int unit = 0;
  if (!ParseInt(dotted ? text.substr(0, text.size() - 1) : text, 1, 32, &unit)) return false;
  if (32 % unit != 0) return false;
  uint32_t length = uint32_t(division * 4 / unit);
  if (dotted) length += length / 2;
  if (length == 0 || uint32_t(division * 4) % unit != 0) return false;
  *ticks = length;
  return true;
}

// "3-6,9" into bar numbers, each within 1..bars.
bool ParseBarList(const std::string& text, int bars, std::vector<int>* list) {
  std::istringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    const size_t dash = item.find('-');
    int first = 0, last = 0;
    if (!ParseInt(item.substr(0, dash), 1, bars, &first)) return false;
    last = first;
    if (dash != std::string::npos && !ParseInt(item.substr(dash + 1), first, bars, &last))
      return false;
    for (int bar = first; bar <= last; ++bar) list->push_back(bar);
  }
  return !list->empty();
}

class ScoreParser {
 public:
  explicit ScoreParser(Score* score) : m_score(score) {}

  bool Line(const std::string& text, std::string* reason) {
    const size_t bar = text.find('|');
    if (bar != std::string::npos)
      return PartLine(text.substr(0, bar), text.substr(bar + 1), reason);
    std::istringstream words(text);
    std::string word;
    words >> word;
    if (word == "title") return Title(words, reason);
    if (word == "division") return Setting(words, 24, 960, &m_score->division, reason);
    if (word == "bars") return Setting(words, 1, 999, &m_score->bars, reason);
    if (word == "meter") return Meter(words, reason);
    if (word == "key") return Key(words, reason);
    if (word == "tempo") return Tempo(words, reason);
    if (word == "part") return Part(words, reason);
    *reason = "unknown line: " + text;
    return false;
  }

  bool Finish(std::string* reason) {
    if (m_score->bars == 0 || m_score->parts.empty()) {
      *reason = "a score needs \"bars\" and at least one part";
      return false;
    }
    const uint32_t beatTicks = uint32_t(m_score->division * 4 / m_score->meterUnit);
    for (const TempoPlace& place : m_tempoPlaces) {
      if (place.bar > m_score->bars || place.beat > m_score->meterBeats) {
        *reason = "a tempo change lies outside the song";
        return false;
      }
      m_score->tempos.push_back(
          {m_score->BarTicks() * uint32_t(place.bar - 1) + beatTicks * uint32_t(place.beat - 1),
           place.beatsPerMinute});
    }
    std::stable_sort(m_score->tempos.begin(), m_score->tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    if (m_score->tempos.empty() || m_score->tempos.front().tick != 0) {
      *reason = "the song needs a tempo at bar 1";
      return false;
    }
    for (ScorePart& part : m_score->parts) {
      std::stable_sort(part.notes.begin(), part.notes.end(),
                       [](const ScoreNote& a, const ScoreNote& b) { return a.tick < b.tick; });
    }
    return true;
  }

 private:
  bool Setting(std::istringstream& words, long low, long high, int* value, std::string* reason) {
    std::string text, extra;
    if (!(words >> text) || !ParseInt(text, low, high, value) || (words >> extra)) {
      *reason = "expected a number from " + std::to_string(low) + " to " + std::to_string(high);
      return false;
    }
    if (!m_score->parts.empty()) {
      *reason = "settings come before the parts";
      return false;
    }
    return true;
  }

  bool Title(std::istringstream& words, std::string* reason) {
    std::getline(words >> std::ws, m_score->title);
    while (!m_score->title.empty() &&
           std::isspace(static_cast<unsigned char>(m_score->title.back())))
      m_score->title.pop_back();
    if (m_score->title.empty()) *reason = "the title is empty";
    return !m_score->title.empty();
  }

  bool Meter(std::istringstream& words, std::string* reason) {
    std::string beats, unit;
    words >> beats >> unit;
    if (!ParseInt(beats, 1, 16, &m_score->meterBeats) ||
        !ParseInt(unit, 1, 16, &m_score->meterUnit) ||
        (m_score->meterUnit & (m_score->meterUnit - 1)) != 0 || !m_score->parts.empty()) {
      *reason = "expected \"meter <beats> <1, 2, 4, 8 or 16>\" before the parts";
      return false;
    }
    return true;
  }

  bool Key(std::istringstream& words, std::string* reason) {
    std::string sharps, mode;
    words >> sharps >> mode;
    if (!ParseInt(sharps, -7, 7, &m_score->keySharps) || (mode != "major" && mode != "minor")) {
      *reason = "expected \"key <sharps, -7..7> major|minor\"";
      return false;
    }
    m_score->keyMinor = mode == "minor";
    return true;
  }

  bool Tempo(std::istringstream& words, std::string* reason) {
    std::string where, speed;
    words >> where >> speed;
    const size_t colon = where.find(':');
    TempoPlace place;
    char* end = nullptr;
    place.beatsPerMinute = std::strtod(speed.c_str(), &end);
    if (!ParseInt(where.substr(0, colon), 1, 999, &place.bar) ||
        (colon != std::string::npos && !ParseInt(where.substr(colon + 1), 1, 16, &place.beat)) ||
        speed.empty() || *end != '\0' || place.beatsPerMinute < 20 || place.beatsPerMinute > 300) {
      *reason = "expected \"tempo <bar>[:<beat>] <20..300 beats a minute>\"";
      return false;
    }
    m_tempoPlaces.push_back(place);
    return true;
  }

  bool Part(std::istringstream& words, std::string* reason) {
    ScorePart part;
    if (!(words >> part.name) || FindPart(part.name) != nullptr) {
      *reason = "a part needs a name of its own";
      return false;
    }
    std::string setting, value;
    while (words >> setting >> value) {
      bool ok = false;
      if (setting == "channel")
        ok = ParseInt(value, 1, 16, &part.channel);
      else if (setting == "program")
        ok = ParseInt(value, 1, 128, &part.program);
      else if (setting == "volume")
        ok = ParseInt(value, 0, 127, &part.volume);
      else if (setting == "pan")
        ok = ParseInt(value, 0, 127, &part.pan);
      else if (setting == "reverb")
        ok = ParseInt(value, 0, 127, &part.reverb);
      else if (setting == "velocity")
        ok = ParseInt(value, 1, 127, &part.velocity);
      else if (setting == "gate")
        ok = ParseInt(value, 1, 100, &part.gate);
      if (!ok) {
        *reason = "bad part setting: " + setting + " " + value;
        return false;
      }
    }
    if (!setting.empty() && value.empty()) {
      *reason = "part setting without a value: " + setting;
      return false;
    }
    m_score->parts.push_back(part);
    m_filled.emplace_back(size_t(m_score->bars) + 1, false);
    return true;
  }

  ScorePart* FindPart(const std::string& name) {
    for (ScorePart& part : m_score->parts)
      if (part.name == name) return &part;
    return nullptr;
  }

  bool PartLine(const std::string& head, const std::string& music, std::string* reason) {
    std::istringstream words(head);
    std::string barText, partName, extra;
    words >> barText >> partName;
    std::vector<int> bars;
    ScorePart* part = FindPart(partName);
    if (!ParseBarList(barText, m_score->bars, &bars) || part == nullptr || (words >> extra)) {
      *reason = "expected \"<bars> <part> | notes\" with bars in 1.." +
                std::to_string(m_score->bars) + " and a part named before";
      return false;
    }
    std::vector<bool>& filled = m_filled[size_t(part - m_score->parts.data())];
    for (int bar : bars) {
      if (filled[size_t(bar)]) {
        *reason = "bar " + std::to_string(bar) + " of " + part->name + " is given twice";
        return false;
      }
      filled[size_t(bar)] = true;
      if (!Bar(music, m_score->BarTicks() * uint32_t(bar - 1), part, reason)) return false;
    }
    return true;
  }

  // The notes of one bar, starting at tick start; they must fill the bar exactly.
  bool Bar(const std::string& music, uint32_t start, ScorePart* part, std::string* reason) {
    std::istringstream tokens(music);
    std::string token;
    uint32_t position = 0, duration = uint32_t(m_score->division);
    int velocity = part->velocity;
    while (tokens >> token) {
      if (token[0] == 'v' && token.size() > 1 &&
          std::isdigit(static_cast<unsigned char>(token[1]))) {
        if (!ParseInt(token.substr(1), 1, 127, &velocity))
          return Fail("bad velocity: " + token, reason);
        continue;
      }
      const size_t slash = token.find('/');
      if (slash != std::string::npos &&
          !ParseDuration(token.substr(slash + 1), m_score->division, &duration))
        return Fail("bad duration: " + token, reason);
      const std::string sounds = token.substr(0, slash);
      if (sounds != "r" && !Chord(sounds, start + position, duration, velocity, part, reason))
        return false;
      position += duration;
    }
    if (position != m_score->BarTicks()) {
      return Fail("a bar of " + part->name + " holds " + std::to_string(position) + " ticks, not " +
                      std::to_string(m_score->BarTicks()) + ": " + music,
                  reason);
    }
    return true;
  }

  bool Chord(const std::string& sounds, uint32_t tick, uint32_t duration, int velocity,
             ScorePart* part, std::string* reason) {
    std::istringstream elements(sounds);
    std::string element;
    while (std::getline(elements, element, '+')) {
      const size_t colon = element.find(':');
      ScoreNote note;
      note.tick = tick;
      note.length = std::max<uint32_t>(1, duration * uint32_t(part->gate) / 100);
      note.velocity = velocity;
      if (!ParseKey(element.substr(0, colon), &note.key) ||
          (colon != std::string::npos &&
           !ParseInt(element.substr(colon + 1), 1, 127, &note.velocity)))
        return Fail("not a note: " + element, reason);
      part->notes.push_back(note);
    }
    return true;
  }

  static bool Fail(const std::string& text, std::string* reason) {
    *reason = text;
    return false;
  }

  struct TempoPlace {
    int bar = 0;
    int beat = 1;
    double beatsPerMinute = 0.0;
  };

  Score* m_score;
  std::vector<TempoPlace> m_tempoPlaces;
  std::vector<std::vector<bool>> m_filled;  // per part, per bar: given already
};

}  // namespace

bool ReadScore(const std::string& path, Score* score, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  ScoreParser parser(score);
  std::string line, reason;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    StripComment(&line);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (!parser.Line(line, &reason)) {
      *error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
  }
  if (!parser.Finish(&reason)) {
    *error = reason;
    return false;
  }
  return true;
}

}  // namespace quillo_art
