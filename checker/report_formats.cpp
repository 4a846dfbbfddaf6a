/*
 * Writes finished reports to a stream as JSON, workflow commands or SARIF, building the text by
 * hand. Each writer walks the files in the order given and the findings of each in their stored
 * order. Free text passes through the escaping of its format first: jsonString for JSON and SARIF,
 * githubMessage or githubProperty for workflow commands, and uriOf, then jsonString, for a SARIF
 * file name. A finding whose line is 0 concerns the whole file, and each format leaves its
 * position out or writes it as null.
 */
#include "checker/report_formats.h"

#include <cstddef>

#include "checker/findings.h"
#include "foundation/text_utils.h"

namespace {

std::string hexEscape(unsigned int code) {
  static const char kHex[] = "0123456789abcdef";
  std::string text = "\\u00";
  text += kHex[(code >> 4) & 0xF];
  text += kHex[code & 0xF];
  return text;
}

// The words of severityWord serve as SARIF levels as well, so they must stay among those SARIF
// knows: error, warning, note and none.
const char* levelOf(Severity severity) { return severityWord(severity); }

int32_t countOf(const FileReport& report, Severity severity) {
  int32_t n = 0;
  for (const Finding& f : report.findings)
    if (f.severity == severity) ++n;
  return n;
}

// A file's name as a URI reference: '\' as '/', an absolute path as a
// file: URI, and every byte but the unreserved ones and '/' escaped, so
// that no ':' is taken for a scheme.
std::string uriOf(const std::string& file) {
  std::string path = file;
  for (char& c : path)
    if (c == '\\') c = '/';
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') ||
                      (path[0] >= 'a' && path[0] <= 'z'));
  std::string uri;
  std::size_t start = 0;
  if (drive) {
    uri = "file:///" + path.substr(0, 2);
    // The drive's two characters are already in the URI; starting after them keeps their ':' from
    // being escaped as %3A.
    start = 2;
  } else if (!path.empty() && path[0] == '/') {
    uri = "file://";
  }
  static const char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = start; i < path.size(); ++i) {
    // Where char is signed, a byte from 0x80 up would be negative and index kHex out of range; as
    // unsigned, 0xC3 gives the digits C and 3.
    const auto byte = static_cast<unsigned char>(path[i]);
    const bool plain = (byte >= 'A' && byte <= 'Z') ||
                       (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' ||
                       byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (plain) {
      uri += static_cast<char>(byte);
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0F];
    }
  }
  return uri;
}

}  // namespace

std::string jsonFile(const std::string& file) {
  const std::string shown = shownText(file, LetterForm::kLetters);
  std::string json = jsonString(shown);
  // Equal texts mean that the string alone gives the name back exactly, so no bytes are needed.
  if (shown == file) return json;
  // This closes the value of "file" and begins a second member, so a caller must put the result
  // straight after the "file" key, inside an object.
  json += ", \"file_bytes\": [";
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (i > 0) json += ", ";
    json += std::to_string(static_cast<unsigned char>(file[i]));
  }
  return json + "]";
}

std::string jsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += static_cast<char>(byte);
    } else if (byte == '\n') {
      json += "\\n";
    } else if (byte == '\r') {
      json += "\\r";
    } else if (byte == '\t') {
      json += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      // JSON demands an escape below 0x20; 0x7F is escaped too, though JSON would allow it as it
      // is.
      json += hexEscape(byte);
    } else if (byte >= 0x80) {
      char32_t code = 0;
      const std::size_t length = utf8CharacterAt(text, i, &code);
      if (length == 0) {
        json += hexEscape(byte);
      } else {
        json.append(text.substr(i, length));
        // The whole character is stepped over here, and the continue skips the single step at the
        // loop's end.
        i += length;
        continue;
      }
    } else {
      json += static_cast<char>(byte);
    }
    ++i;
  }
  return json + "\"";
}

void writeJson(std::ostream& out, const std::vector<FileReport>& reports) {
  out << "[";
  // Goes out before each object and turns into a comma and line break after the first, so no comma
  // trails the last one, and no reports at all give an empty array.
  const char* separator = "\n";
  for (const FileReport& report : reports) {
    // Built once for each file, since its findings and its summary repeat it.
    const std::string file = jsonFile(report.file);
    for (const Finding& f : report.findings) {
      out << separator << "  {\"type\": \"finding\", \"file\": " << file
          << ", \"line\": ";
      if (f.line > 0)
        out << f.line << ", \"column\": " << f.column;
      else
        out << "null, \"column\": null";
      out << ", \"severity\": \"" << severityWord(f.severity)
          << "\", \"rule\": \"" << nameOf(f.rule)
          << "\", \"message\": " << jsonString(f.text) << "}";
      separator = ",\n";
    }
    out << separator << "  {\"type\": \"summary\", \"file\": " << file
        << ", \"modifications\": " << report.modifications
        << ", \"errors\": " << countOf(report, Severity::kError)
        << ", \"warnings\": " << countOf(report, Severity::kWarning)
        << ", \"notes\": " << countOf(report, Severity::kNote);
    // The flag, not the list, decides whether the member appears: commands that were asked for but
    // are none give an empty array, which a reader can tell from not having asked.
    if (report.commandsAsked) {
      out << ", \"commands\": [";
      const char* between = "";
      for (const LaunchCommands& c : report.commands) {
        out << between << "{\"name\": " << jsonString(c.name)
            << ", \"extraction\": " << jsonString(c.extraction)
            << ", \"game\": " << jsonString(c.game) << "}";
        between = ", ";
      }
      out << "]";
    }
    out << "}";
    separator = ",\n";
  }
  out << "\n]\n";
}

void writeRulesJson(std::ostream& out) {
  std::size_t count = 0;
  const RuleInfo* rules = allRules(&count);
  out << "[";
  for (std::size_t i = 0; i < count; ++i)
    out << (i == 0 ? "\n" : ",\n")
        << "  {\"name\": " << jsonString(rules[i].name) << ", \"severity\": \""
        << severityWord(rules[i].severity)
        << "\", \"explanation\": " << jsonString(rules[i].explanation) << "}";
  out << "\n]\n";
}

std::string githubMessage(std::string_view text) {
  std::string escaped;
  // One pass over the input, so the '%' of an escape just written is not escaped again.
  for (char c : text) {
    if (c == '%')
      escaped += "%25";
    else if (c == '\r')
      escaped += "%0D";
    else if (c == '\n')
      escaped += "%0A";
    else
      escaped += c;
  }
  return escaped;
}

std::string githubProperty(std::string_view text) {
  std::string escaped;
  // The message escaping must come first. Done after this loop, it would turn the "%3A" written
  // for a ':' into "%253A".
  for (char c : githubMessage(text)) {
    if (c == ':')
      escaped += "%3A";
    else if (c == ',')
      escaped += "%2C";
    else
      escaped += c;
  }
  return escaped;
}

void writeGithub(std::ostream& out, const std::vector<FileReport>& reports) {
  for (const FileReport& report : reports)
    for (const Finding& f : report.findings) {
      // Workflow commands say "notice" where the other formats say "note", so severityWord cannot
      // be used here.
      const char* command = f.severity == Severity::kError     ? "error"
                            : f.severity == Severity::kWarning ? "warning"
                                                               : "notice";
      out << "::" << command << " file="
          << githubProperty(shownText(report.file, LetterForm::kLetters));
      // Without a line both properties are dropped, and the title follows the file directly.
      if (f.line > 0) out << ",line=" << f.line << ",col=" << f.column;
      out << ",title=" << githubProperty(nameOf(f.rule))
          << "::" << githubMessage(f.text) << "\n";
    }
}

void writeSarif(std::ostream& out, const std::vector<FileReport>& reports,
                const char* version) {
  out << "{\n"
         "  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n"
         "  \"version\": \"2.1.0\",\n"
         "  \"runs\": [\n"
         "    {\n"
         "      \"tool\": {\n"
         "        \"driver\": {\n"
         "          \"name\": \"ambershore-check\",\n"
         "          \"version\": "
      << jsonString(version)
      << ",\n"
         "          \"rules\": [";
  std::size_t count = 0;
  const RuleInfo* rules = allRules(&count);
  for (std::size_t i = 0; i < count; ++i)
    out << (i == 0 ? "\n" : ",\n") << "            {\"id\": \"" << rules[i].name
        << "\", \"shortDescription\": {\"text\": "
        << jsonString(rules[i].explanation)
        << "}, \"defaultConfiguration\": {\"level\": \""
        << levelOf(rules[i].severity) << "\"}}";
  out << "\n          ]\n"
         "        }\n"
         "      },\n"
         // The columns count characters, not UTF-16 code units.
         "      \"columnKind\": \"unicodeCodePoints\",\n"
         "      \"results\": [";
  const char* separator = "\n";
  for (const FileReport& report : reports) {
    const std::string uri = jsonString(uriOf(report.file));
    for (const Finding& f : report.findings) {
      // ruleIndex is the rule's enum value, read as a position in the rules array written above,
      // so allRules must list the rules in the order of the enum.
      out << separator << "        {\"ruleId\": \"" << nameOf(f.rule)
          << "\", \"ruleIndex\": " << static_cast<int>(f.rule)
          << ", \"level\": \"" << levelOf(f.severity)
          << "\", \"message\": {\"text\": " << jsonString(f.text)
          << "}, \"locations\": [{\"physicalLocation\": "
             "{\"artifactLocation\": {\"uri\": "
          << uri << "}";
      if (f.line > 0)
        out << ", \"region\": {\"startLine\": " << f.line
            << ", \"startColumn\": " << f.column << "}";
      // Closes, in order, physicalLocation, the location, the locations array and the result; the
      // region, if there is one, has closed itself.
      out << "}}]}";
      separator = ",\n";
    }
  }
  // The separator still begins with a line break if no finding was written; the bracket then
  // closes at once and gives "results": [].
  out << (separator[0] == ',' ? "\n      ]\n" : "]\n")
      << "    }\n"
         "  ]\n"
         "}\n";
}
