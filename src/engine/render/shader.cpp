/*
 * Reads shader files into names, queues, default properties, keywords and passes, and keeps those
 * in the shader folder in a library by name. Read splits a file into lines of words; ReadLine
 * handles the commands for the shader as a whole and, once a pass has begun, hands the others to
 * ReadPassLine, which changes the latest pass. A mistake in a line is thrown as
 * std::invalid_argument, to which Read adds the file and line. GLSL is joined into one source per
 * pass here, but not compiled.
 */
#include "engine/render/shader.h"

#include "engine/text/numbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

namespace Engine {
namespace {

using Words = std::vector<std::string>;
// The first file has depth 0, so eight levels of includes below it are read and a ninth throws.
constexpr int MaxNesting = 8;

Path ShaderFolder() {
    return Folders::Assets() / "shaders";
}

/// A file is looked for beside the one that names it, then in the shader folder.
Path Locate(const Path& folder, const std::string& name) {
    return exists(folder / name) ? folder / name : ShaderFolder() / name;
}

// std::quoted keeps a word in double quotes together, spaces included, and takes the quotes off. A
// blank line gives no words.
Words Split(const std::string& line) {
    std::istringstream stream(line);
    Words words;
    for (std::string word; stream >> std::quoted(word);) words.push_back(word);
    return words;
}

// Pastes each include in place of its line, depth first. The set is shared by the whole recursion
// and holds canonical paths, so a file goes in once however it is spelled, and files that include
// each other come to an end.
void AppendGlsl(const Path& file, std::set<Path>& included, std::string& source) {
    if (!included.insert(weakly_canonical(file)).second) return;
    std::istringstream lines(ReadText(file));
    int number = 0;
    source += "#line 1\n";
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.starts_with("#include ")) {
            AppendGlsl(Locate(file.parent_path(), Split(line).back()), included, source);
            line = fmt::format("#line {}", number + 1);
        }
        source += line + '\n';
    }
}

// The words must not be empty, as the message quotes the first; Read skips blank lines for that
// reason.
const std::string& Argument(const Words& words, std::size_t index) {
    if (index >= words.size()) throw std::invalid_argument(fmt::format("'{}' lacks a value", words[0]));
    return words[index];
}

float Number(const std::string& word) {
    if (const auto value = ParseNumber<float>(word)) return *value;
    throw std::invalid_argument(fmt::format("'{}' is not a number", word));
}

/// `names` are in the order of the values they stand for.
ShaderPass::State ReadState(const std::string& word, std::initializer_list<std::string_view> names) {
    // "[_ZTest]" loses its brackets and names the property to ask; the fixed value then stays 0.
    if (word.starts_with('[') && word.ends_with(']')) return {.property = PropertyId(word.substr(1, word.size() - 2))};
    const auto name = std::ranges::find(names, word);
    if (name == names.end())
        throw std::invalid_argument(fmt::format("'{}' is none of {}", word, fmt::join(names, ", ")));
    // The position is the value, so each list must keep the order of its enum: "Less" is third for
    // ztest and gives 2, which is DepthTest::Less.
    return {.value = int(name - names.begin())};
}

ShaderPass::State ReadBlendFactor(const std::string& word) {
    return ReadState(word, {"Zero", "One", "DstColor", "SrcColor", "OneMinusDstColor", "SrcAlpha", "OneMinusSrcColor",
                            "DstAlpha", "OneMinusDstAlpha", "SrcAlphaSaturate", "OneMinusSrcAlpha"});
}

void ReadPassLine(ShaderPass& pass, const Words& words) {
    const std::string &command = words[0], &value = Argument(words, 1);
    if (command == "define") {
        // Takes all the words after the command, so one line can define several macros.
        pass.defines.insert(pass.defines.end(), words.begin() + 1, words.end());
    } else if (command == "blend") {
        pass.sourceBlend = ReadBlendFactor(value);
        // Blending needs both factors: "blend SrcAlpha OneMinusSrcAlpha" gives 5 and 10, and a
        // single one throws.
        pass.destinationBlend = ReadBlendFactor(Argument(words, 2));
    } else if (command == "ztest") {
        pass.depthTest = ReadState(
            value, {"Off", "Never", "Less", "Equal", "LessEqual", "Greater", "NotEqual", "GreaterEqual", "Always"});
    } else if (command == "zwrite") {
        pass.depthWrite = ReadState(value, {"Off", "On"});
    } else if (command == "colorwrite") {
        pass.colorWrite = ReadState(value, {"Off", "On"});
    } else if (command == "cull") {
        pass.cull = ReadState(value, {"Off", "Front", "Back"});
    } else {
        throw std::invalid_argument(fmt::format("'{}' is not known", command));
    }
}

using ShadersByName = std::map<std::string, std::unique_ptr<Shader>, std::less<>>;

/// Never destroyed, since a worker may still be loading a model when the process ends.
const ShadersByName& Library() {
    // The first call reads the whole folder while other threads wait. If a file throws, the
    // library stays unset and the next call starts again.
    static const auto* library = [] {
        ShadersByName shaders;
        for (const Path& file : std::filesystem::recursive_directory_iterator(ShaderFolder())) {
            if (file.extension() != ".shader") continue;
            auto shader = std::make_unique<Shader>(file);
            // A new name gets an empty pointer here, so a filled one means that an earlier file
            // has declared it.
            auto& entry = shaders[shader->Name()];
            if (entry) throw FileError(file, "another shader has the same name");
            entry = std::move(shader);
        }
        return new ShadersByName(std::move(shaders));
    }();
    return *library;
}

} // namespace

const Shader& Shader::Find(std::string_view name) {
    const auto found = Library().find(name);
    if (found == Library().end()) throw std::out_of_range(fmt::format("There is no shader named \"{}\"", name));
    return *found->second;
}

// Sorted by name, as the map is.
std::vector<const Shader*> Shader::All() {
    std::vector<const Shader*> shaders;
    for (const auto& [name, shader] : Library()) shaders.push_back(shader.get());
    return shaders;
}

Shader::Shader(const Path& file) {
    // Set before reading, so that a file which declares this property itself replaces the white.
    _defaults.SetColor(PropertyId::MainColor(), Colors::White);
    Read(file, 0);
    // Checked only at the end, since either may come from an included file.
    if (_name.empty() || _passes.empty()) throw FileError(file, "a shader needs a name and a pass");
}

void Shader::Read(const Path& file, int depth) {
    if (depth > MaxNesting) throw FileError(file, "includes itself");
    std::istringstream lines(ReadText(file));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        try {
            // A # starts a comment; without one, find gives npos and substr keeps the whole line.
            const Words words = Split(line.substr(0, line.find('#')));
            if (!words.empty()) ReadLine(file.parent_path(), words, depth);
        } catch (const std::invalid_argument& error) {
            throw FileError(file, fmt::format("line {}: {}", number, error.what()));
        }
    }
}

void Shader::ReadLine(const Path& folder, const Words& words, int depth) {
    // Every command needs at least one value, so a lone word throws here, before it is looked up.
    const std::string &command = words[0], &first = Argument(words, 1);
    if (command == "shader") {
        _name = first;
    } else if (command == "include") {
        // The included lines act on this same shader, so after a pass they can still change that
        // pass.
        Read(Locate(folder, first), depth + 1);
    } else if (command == "queue") {
        _queue = int(Number(first));
    } else if (command == "keywords") {
        _keywords.insert(_keywords.end(), words.begin() + 1, words.end());
    } else if (command == "property") {
        Vec4 value(0);
        // Missing components stay 0 and words beyond the fourth number are ignored: "property
        // _Glow 0.5" gives (0.5, 0, 0, 0).
        for (int i = 0; i < 4 && i + 2 < std::ssize(words); ++i) value[i] = Number(words[i + 2]);
        _defaults.SetVector(first, value);
    } else if (command == "texture") {
        // Even a null texture makes an entry, so Find can tell a declared texture from an unknown
        // name. The macro for "_MainTex" is "HAS_MainTex".
        _defaults.SetTexture(first, nullptr);
        _textures.push_back({first, "HAS" + first});
    } else if (command == "pass") {
        ShaderPass& pass = _passes.emplace_back(ShaderPass{.program = Locate(folder, first)});
        // Fresh for each pass, since each source must be complete. The common file goes first, so
        // the program can use it, and including it again adds nothing.
        std::set<Path> included;
        AppendGlsl(ShaderFolder() / "common.glsl", included, pass.source);
        AppendGlsl(pass.program, included, pass.source);
    } else if (_passes.empty()) {
        throw std::invalid_argument(fmt::format("'{}' is not known before the first pass", command));
    } else {
        ReadPassLine(_passes.back(), words);
    }
}

} // namespace Engine
