/*
 * Turns JSON text into a tree of Value objects by recursive descent. parse() runs one Reader over
 * the text, and value() picks its branch from the next character and calls itself for members and
 * elements. Every step shares the position p, which only moves forward. A step that cannot go on
 * throws, so the caller gets a whole tree or none.
 */
#include "helpers/Json.h"

#include <cstdlib>

namespace testjson {

namespace {

struct Reader {
  // Held by reference, so the text must outlive the Reader.
  const std::string& t;
  size_t p = 0;

  void ws() {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\n' || t[p] == '\r' || t[p] == '\t')) ++p;
  }
  char peek() {
    ws();
    if (p >= t.size()) throw std::runtime_error("unexpected end of JSON");
    return t[p];
  }
  void expect(char c) {
    if (peek() != c) throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(p));
    ++p;
  }
  std::string str() {
    expect('"');
    std::string out;
    // Reads t directly, since peek() would skip blanks that belong to the string. Text that ends
    // early leaves the loop and makes expect() throw.
    while (p < t.size() && t[p] != '"') {
      if (t[p] == '\\') {
        ++p;
        char e = t.at(p);
        if (e == 'n') out += '\n';
        else if (e == 't') out += '\t';
        else if (e == 'r') out += '\r';
        else if (e == 'u') {
          out += static_cast<char>(std::strtol(t.substr(p + 1, 4).c_str(), nullptr, 16));
          p += 4;
        } else out += e;
        ++p;
      } else {
        out += t[p++];
      }
    }
    expect('"');
    return out;
  }
  Value value() {
    Value v;
    char c = peek();
    if (c == '{') {
      ++p;
      v.type = Value::Type::Object;
      if (peek() == '}') { ++p; return v; }
      while (true) {
        std::string k = str();
        expect(':');
        // A repeated key overwrites the earlier value.
        v.o[k] = value();
        if (peek() == ',') { ++p; continue; }
        expect('}');
        return v;
      }
    }
    if (c == '[') {
      ++p;
      v.type = Value::Type::Array;
      if (peek() == ']') { ++p; return v; }
      while (true) {
        v.a.push_back(value());
        if (peek() == ',') { ++p; continue; }
        expect(']');
        return v;
      }
    }
    if (c == '"') {
      v.type = Value::Type::String;
      v.s = str();
      return v;
    }
    if (t.compare(p, 4, "true") == 0) { p += 4; v.type = Value::Type::Bool; v.b = true; return v; }
    if (t.compare(p, 5, "false") == 0) { p += 5; v.type = Value::Type::Bool; return v; }
    if (t.compare(p, 4, "null") == 0) { p += 4; return v; }
    char* end = nullptr;
    v.n = std::strtod(t.c_str() + p, &end);
    // strtod leaves end at its start when it finds no number.
    if (end == t.c_str() + p) throw std::runtime_error("bad JSON at " + std::to_string(p));
    p = static_cast<size_t>(end - t.c_str());
    v.type = Value::Type::Number;
    return v;
  }
};

}  // namespace

Value parse(const std::string& text) {
  Reader r{text};
  Value v = r.value();
  r.ws();
  if (r.p != text.size()) throw std::runtime_error("trailing JSON");
  return v;
}

}  // namespace testjson
