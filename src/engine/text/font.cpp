/*
 * Loads a font file into memory and lets two libraries read it: FreeType gives glyph indices,
 * outlines and the line's measures, HarfBuzz gives advances, ligatures and kerning. Since both
 * read the same bytes, a glyph index means the same to both. Both also answer in the font's own
 * units, which `emsPerUnit` turns into ems. The built-in fonts load on first use, and `Icon` looks
 * names up as ligatures of the icon font.
 */
#include "engine/text/font.h"

#include "engine/core/log.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include <map>
#include <span>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

const Path InterFolder = "/usr/share/fonts/opentype/inter";
const Path IconFile = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// Makes a C library's release function part of the deleter's type, so a handle stores nothing
// besides its pointer.
template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};
template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;
using Buffer = Handle<hb_buffer_t, hb_buffer_destroy>;

/// Collects an outline from FreeType, cutting each curve into short edges.
struct Flattener {
    static constexpr int CurveSteps = 8;

    float scale;
    Vec2 pen;
    std::vector<Font::Edge> edges;

    Vec2 Point(const FT_Vector* point) const { return Vec2(point->x, point->y) * scale; }
    // The old pen position becomes the edge's start and the new one its end, so neighbouring edges
    // share exactly the same point.
    void LineTo(Vec2 point) { edges.push_back({std::exchange(pen, point), point}); }
    void CurveTo(Vec2 first, Vec2 second, Vec2 end) {
        // Copied, because each `LineTo` below moves the pen.
        const Vec2 start = pen;
        // Step 0 is left out, since the pen is there already. At step 8, t is 1 and u is 0, which
        // gives exactly `end`, so the contour closes without a gap.
        for (int step = 1; step <= CurveSteps; ++step) {
            const float t = float(step) / CurveSteps, u = 1 - t;
            LineTo(u * u * u * start + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * end);
        }
    }

    static int Move(const FT_Vector* to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        self.pen = self.Point(to);
        // FreeType stops the walk at any result other than 0; this holds for all four callbacks.
        return 0;
    }
    static int Line(const FT_Vector* to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        self.LineTo(self.Point(to));
        return 0;
    }
    static int Conic(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        const Vec2 middle = self.Point(control), end = self.Point(to);
        // A quadratic curve is the cubic whose control points lie two thirds of the way from each
        // end to the single one. On one axis, a start of 0, a control of 3 and an end of 6 give 2
        // and 4, and both forms pass through 3 at the middle.
        self.CurveTo(glm::mix(self.pen, middle, 2.f / 3), glm::mix(end, middle, 2.f / 3), end);
        return 0;
    }
    static int Cubic(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        self.CurveTo(self.Point(first), self.Point(second), self.Point(to));
        return 0;
    }
};

/// FreeType passes over tables that reach beyond the file's end, so a cut file could load and then draw nothing.
bool HasWholeTables(const Bytes& file) {
    // Reads a big-endian number. Bytes past the end count as 255, so a table record that is
    // missing altogether gives an offset and a length of 4294967295 each, and the check below
    // fails.
    const auto read = [&](std::size_t at, std::size_t length) {
        std::size_t value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value << 8 | (i < file.size() ? file[i] : 255);
        return value;
    };
    for (std::size_t table = 0; table < read(4, 2); ++table) {
        // The file starts with a 12-byte header, then has 16 bytes for each table, with the offset
        // at 8 and the length at 12. For table 2 the record is at 44, so these are read at 52 and
        // 56.
        const std::size_t record = 12 + 16 * table;
        if (read(record + 8, 4) + read(record + 12, 4) > file.size()) return false;
    }
    return true;
}

} // namespace

struct Font::Face {
    // The order of these members matters, as they are destroyed from the last to the first:
    // FreeType and HarfBuzz read `file` in place without a copy, and a FreeType face must go
    // before its library.
    Bytes file;
    Handle<FT_LibraryRec_, FT_Done_FreeType> library;
    Handle<FT_FaceRec_, FT_Done_Face> outlines;
    Handle<hb_font_t, hb_font_destroy> shaper;
    float emsPerUnit = 0;
    // Keyed by both characters; filled by `Kerning`, which can do so although it is const because
    // the face is behind a pointer.
    std::unordered_map<std::uint64_t, float> kerning;

    void Shape(const Buffer& buffer, std::span<const hb_feature_t> features) const {
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
        hb_shape(shaper.get(), buffer.get(), features.data(), unsigned(features.size()));
    }
};

Font::Font(const Path& path) : _face(std::make_unique<Face>()) {
    _face->file = ReadBytes(path);
    const Bytes& file = _face->file;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw FileError(path, "cannot be read: FreeType does not start");
    // Each handle is stored as soon as it exists, so a throw further down still releases it.
    _face->library.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, file.data(), FT_Long(file.size()), 0, &face) != 0)
        throw FileError(path, "is not a font, or is damaged");
    _face->outlines.reset(face);
    if (!FT_IS_SCALABLE(face) || !HasWholeTables(file)) throw FileError(path, "is not a whole, scalable font");
    _face->emsPerUnit = 1.f / face->units_per_EM;

    // The blob only points to `file`. The font keeps its own references to the face and, through
    // it, to the blob, so both local handles may go at the end of the constructor.
    const Handle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create(
        reinterpret_cast<const char*>(file.data()), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const Handle<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
    _face->shaper.reset(hb_font_create(tables.get()));
}

Font::~Font() = default;

const Font& Font::Regular() {
    static const Font font(InterFolder / "Inter-Regular.otf");
    return font;
}

const Font& Font::Bold() {
    static const Font font(InterFolder / "Inter-SemiBold.otf");
    return font;
}

const Font& Font::Icons() {
    static const Font font(IconFile);
    return font;
}

Glyph Font::GlyphOf(char32_t character) const {
    return {this, FT_Get_Char_Index(_face->outlines.get(), character)};
}

std::optional<Glyph> Font::Ligature(std::string_view word) const {
    const Buffer buffer(hb_buffer_create());
    hb_buffer_add_utf8(buffer.get(), word.data(), int(word.size()), 0, -1);
    _face->Shape(buffer, {});
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    // One letter gives one glyph without any ligature, so it does not count. A word that the font
    // does not join stays several glyphs and is refused as well.
    if (word.size() < 2 || count != 1) return std::nullopt;
    // After shaping, HarfBuzz's `codepoint` holds a glyph index and no longer a character.
    return Glyph{this, glyphs[0].codepoint};
}

float Font::Advance(Glyph glyph) const {
    return float(hb_font_get_glyph_h_advance(_face->shaper.get(), glyph.index)) * _face->emsPerUnit;
}

float Font::Kerning(char32_t left, char32_t right) const {
    // Finds the pair or enters it as 0 in one step. The left character takes the upper 32 bits, so
    // "AV" and "VA" have different keys.
    const auto [known, isNew] = _face->kerning.try_emplace(std::uint64_t(left) << 32 | right, 0.f);
    if (!isNew) return known->second;

    // With these features on, a pair such as "fi" could become one glyph or other shapes, and the
    // advance would no longer tell the kerning.
    static constexpr hb_feature_t NoSubstitutes[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END},
                                                     {HB_TAG('c', 'a', 'l', 't'), 0, 0, HB_FEATURE_GLOBAL_END}};
    const hb_codepoint_t pair[] = {left, right};
    const Buffer buffer(hb_buffer_create());
    hb_buffer_add_utf32(buffer.get(), pair, 2, 0, 2);
    _face->Shape(buffer, NoSubstitutes);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    // Kerning shows as a change in the first glyph's advance. In a font of 1000 units per em, a
    // shaped advance of 620 against a usual 650 gives -0.03. If the pair does not come out as two
    // glyphs, the entry stays 0.
    if (count == 2) known->second = float(positions[0].x_advance) * _face->emsPerUnit - Advance(GlyphOf(left));
    return known->second;
}

float Font::Ascent() const {
    return _face->outlines->ascender * _face->emsPerUnit;
}

float Font::Descent() const {
    return -_face->outlines->descender * _face->emsPerUnit;
}

std::vector<Font::Edge> Font::Outline(Glyph glyph) const {
    FT_Face face = _face->outlines.get();
    // Without scaling, the points come in font units, as `emsPerUnit` expects. A glyph that fails
    // to load looks like a blank one to the caller.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_SCALE) != 0) return {};
    static constexpr FT_Outline_Funcs Steps = {Flattener::Move, Flattener::Line, Flattener::Conic, Flattener::Cubic};
    Flattener flattener{.scale = _face->emsPerUnit};
    FT_Outline_Decompose(&face->glyph->outline, &Steps, &flattener);
    return std::move(flattener.edges);
}

Glyph Icon(std::string_view name) {
    // `std::less<>` lets a `string_view` be looked up without building a string. Only names that
    // were found are kept, so an unknown one is shaped and logged again at each call.
    static std::map<std::string, Glyph, std::less<>> known;
    if (const auto found = known.find(name); found != known.end()) return found->second;
    const std::optional<Glyph> glyph = Font::Icons().Ligature(name);
    if (!glyph) {
        Log::Error("There is no icon named \"{}\"", name);
        return {};
    }
    return known[std::string(name)] = *glyph;
}

} // namespace Engine
