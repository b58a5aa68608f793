// The web-browser stand-in's reading of a page's markup.

#include "platform/browser/PageDocument.h"

#include "win32/codepage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace plat {

namespace {

// Turns a page's bytes into a flat list of runs (text, breaks, images) with a background colour,
// and makes the addresses a page writes absolute. Read settles the character set, converts
// Shift_JIS to UTF-8 and hands the text to a Reader, which walks it once from front to back.
// Markup goes through ReadTag and Element, text through Text, and both end in the document the
// Reader refers to. Open headings, bold and links are held as plain numbers, not as a tree, so
// unbalanced tags do not fail a page. ResolveAddress stands apart and keeps no state.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The set is fixed here rather than taken from isspace, so the answer does not depend on the
// locale; a vertical tab is not in it.
bool Space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Zero, the surrogates and anything above 0x10FFFF become U+FFFD, so a numeric reference can put
// neither a null byte nor ill-formed UTF-8 into a run. 0xA9 takes the two-byte branch: 0xC0 | 2
// and 0x80 | 0x29 give the bytes C2 A9.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character set a Content-Type value or a meta element's text names after "charset=", lower case.
std::string CharsetIn(std::string_view text)
{
    const std::string lower = Lower(text);
    const size_t at = lower.find("charset=");
    if (at == std::string::npos)
        return {};
    size_t begin = at + 8;
    // A quote may stand before the name, as in charset="utf-8". The name then ends at the first
    // character that is not a letter, a digit, '-' or '_', which covers the closing quote and a
    // ';'.
    while (begin < lower.size() && (lower[begin] == '"' || lower[begin] == '\''))
        ++begin;
    size_t end = begin;
    while (end < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-' ||
                                  lower[end] == '_'))
        ++end;
    return lower.substr(begin, end - begin);
}

// Expects the lower-case name that CharsetIn returns; the comparison is exact, so capitals would
// not match.
bool IsShiftJis(const std::string& charset)
{
    return charset == "shift_jis" || charset == "shift-jis" || charset == "sjis" || charset == "x-sjis" ||
           charset == "windows-31j" || charset == "cp932" || charset == "ms932";
}

// Goes through UTF-16. Each step is called twice, once without a buffer for the length and once to
// fill it. When either length is not positive the result is empty, and Read then sees a page
// without text.
std::string FromShiftJis(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int units = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (units <= 0)
        return {};
    std::u16string wide(static_cast<size_t>(units), u'\0');
    MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), units);
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string out(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, out.data(), needed, nullptr, nullptr);
    return out;
}

// A character reference's text after '&' (up to ';'), or nothing known: false.
bool Reference(std::string_view name, std::string& out)
{
    static const std::map<std::string, uint32_t> kNamed = {
        {"amp", '&'},   {"lt", '<'},      {"gt", '>'},      {"quot", '"'},    {"apos", '\''},
        {"nbsp", ' '},  {"copy", 0xA9},   {"reg", 0xAE},    {"yen", 0xA5},    {"times", 0xD7},
        {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"middot", 0xB7}, {"laquo", 0xAB},
        {"raquo", 0xBB}};
    // A numeric reference: "#169" and "#xA9" both give 169. A lone "#" is too short for this
    // branch and is not among the names either.
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Eight hex digits fill 32 bits exactly (0xFFFFFFFF), so the sum below cannot wrap; values
        // beyond Unicode's range are left to AppendUtf8.
        if (digits.empty() || digits.size() > 8)
            return false;
        uint32_t code = 0;
        for (char c : digits) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
            if (digit < 0)
                return false;
            code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        }
        AppendUtf8(out, code);
        return true;
    }
    // Names match in their exact letter case, so "AMP" is not found here.
    auto found = kNamed.find(std::string(name));
    if (found == kNamed.end())
        return false;
    AppendUtf8(out, found->second);
    return true;
}

// Text with its character references read.
std::string Decode(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const size_t end = text.find(';', i + 1);
            // The ';' must come within ten characters of the '&', so a name has at most nine.
            // Otherwise, or when Reference knows no such name and so has added nothing, the '&' is
            // copied as it stands, as in "fish & chips". Moving i to the ';' means that decoded
            // text is not decoded a second time.
            if (end != std::string_view::npos && end - i <= 10 && Reference(text.substr(i + 1, end - i - 1), out)) {
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A colour as pages write it: #rgb, #rrggbb or a few names; false when it is none of them.
bool Colour(std::string value, uint32_t& colour)
{
    value = Lower(value);
    while (!value.empty() && Space(value.back()))
        value.pop_back();
    while (!value.empty() && Space(value.front()))
        value.erase(value.begin());
    static const std::map<std::string, uint32_t> kNames = {
        {"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},   {"green", 0x008000}, {"blue", 0x0000FF},
        {"yellow", 0xFFFF00}, {"gray", 0x808080}, {"grey", 0x808080},  {"silver", 0xC0C0C0}, {"navy", 0x000080},
        {"maroon", 0x800000}, {"teal", 0x008080}, {"purple", 0x800080}, {"olive", 0x808000}, {"lime", 0x00FF00},
        {"aqua", 0x00FFFF}, {"fuchsia", 0xFF00FF}, {"orange", 0xFFA500}};
    auto named = kNames.find(value);
    if (named != kNames.end()) {
        // `colour` is written only on success, so a value that cannot be read leaves the caller's
        // colour in place.
        colour = 0xFF000000u | named->second;
        return true;
    }
    if (value.size() != 4 && value.size() != 7)
        return false;
    // Each character after the '#' is tested because strtoul would stop at the first bad one and
    // still return a number.
    if (value[0] != '#' ||
        !std::all_of(value.begin() + 1, value.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    uint32_t rgb = static_cast<uint32_t>(std::strtoul(value.c_str() + 1, nullptr, 16));
    // The short form doubles each digit: "#fa0" reads as 0xFA0, and F, A and 0 become FF, AA and
    // 00, giving 0xFFAA00.
    if (value.size() == 4)
        rgb = ((rgb >> 8) & 0xF) * 0x110000 | ((rgb >> 4) & 0xF) * 0x1100 | (rgb & 0xF) * 0x11;
    colour = 0xFF000000u | rgb;
    return true;
}

// The background colour a style attribute gives ("background-color: #fff; ..."), if it gives one.
bool StyleBackground(const std::string& style, uint32_t& colour)
{
    const std::string lower = Lower(style);
    // The longer name is tried first, so a readable background-color wins over background wherever
    // the two stand in the style.
    for (const char* property : {"background-color", "background"}) {
        size_t at = lower.find(property);
        while (at != std::string::npos) {
            size_t colon = at + std::char_traits<char>::length(property);
            while (colon < lower.size() && Space(lower[colon]))
                ++colon;
            // A hit counts only when a colon follows. In "background-color: red" the search for
            // "background" meets '-' instead and goes on to the next hit.
            if (colon < lower.size() && lower[colon] == ':') {
                const size_t end = lower.find(';', colon);
                // The whole value up to the ';' has to be one colour: "#fff url(a.gif)" is none,
                // and the search continues.
                if (Colour(lower.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1),
                           colour))
                    return true;
            }
            at = lower.find(property, at + 1);
        }
    }
    return false;
}

// Where the end tag "</name" (any letter case) starts at or after `at`; the page's end when there is none.
size_t FindEndTag(std::string_view page, size_t at, const std::string& name)
{
    // `name` has to be lower case already, since only the page's side is lowered in the
    // comparison.
    for (size_t i = page.find("</", at); i != std::string_view::npos; i = page.find("</", i + 2)) {
        // Too few characters are left for the name, and a later hit would have fewer still;
        // without this test the comparison would read past the page.
        if (page.size() - i - 2 < name.size())
            break;
        size_t k = 0;
        while (k < name.size() && std::tolower(static_cast<unsigned char>(page[i + 2 + k])) == name[k])
            ++k;
        if (k == name.size())
            return i;
    }
    return page.size();
}

// One tag as ReadTag leaves it. A repeated attribute keeps its first value, because emplace does
// not replace, and an attribute without '=' has an empty value.
struct Tag
{
    std::string name; // lower case
    bool closing = false;
    std::map<std::string, std::string> attributes; // names lower case, values with references read
};

// The tag at `at` ('<' followed by a letter or '/'); `at` moves past its '>' (or to the end).
Tag ReadTag(std::string_view page, size_t& at)
{
    Tag tag;
    size_t i = at + 1;
    if (i < page.size() && page[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const size_t nameStart = i;
    while (i < page.size() && (std::isalnum(static_cast<unsigned char>(page[i])) || page[i] == '-' || page[i] == ':'))
        ++i;
    tag.name = Lower(page.substr(nameStart, i - nameStart));
    while (i < page.size() && page[i] != '>') {
        // A '/' between attributes is passed over like a space, so a self-closing tag reads the
        // same as a plain one.
        if (Space(page[i]) || page[i] == '/') {
            ++i;
            continue;
        }
        const size_t keyStart = i;
        while (i < page.size() && !Space(page[i]) && page[i] != '=' && page[i] != '>' && page[i] != '/')
            ++i;
        std::string key = Lower(page.substr(keyStart, i - keyStart));
        // Only a '=' can bring an empty key here. Without the step forward the loop would stay on
        // it forever.
        if (key.empty()) { // a stray character
            ++i;
            continue;
        }
        while (i < page.size() && Space(page[i]))
            ++i;
        std::string value;
        if (i < page.size() && page[i] == '=') {
            ++i;
            while (i < page.size() && Space(page[i]))
                ++i;
            // Inside quotes a '>' belongs to the value. When the closing quote is missing, the
            // value and the tag both run to the end of the page.
            if (i < page.size() && (page[i] == '"' || page[i] == '\'')) {
                const char quote = page[i++];
                const size_t end = page.find(quote, i);
                const size_t stop = end == std::string_view::npos ? page.size() : end;
                value = Decode(page.substr(i, stop - i));
                i = end == std::string_view::npos ? page.size() : end + 1;
            } else {
                const size_t valueStart = i;
                // Without quotes a '/' is part of the value, which addresses need: src=img/a.gif
                // is read whole.
                while (i < page.size() && !Space(page[i]) && page[i] != '>')
                    ++i;
                value = Decode(page.substr(valueStart, i - valueStart));
            }
        }
        // Attributes after the 64th are still parsed, so that the position stays right, but they
        // are not kept.
        if (tag.attributes.size() < 64)
            tag.attributes.emplace(std::move(key), std::move(value));
    }
    // The new position lies beyond the '<' the tag began with, which is what keeps Run's loop
    // moving.
    at = i < page.size() ? i + 1 : page.size();
    return tag;
}

// A width or height in pixels, or 0 when the attribute is absent, not positive or above
// MOST_IMAGE_SIDE. strtol stops at the first character that is no digit, so "120px" gives 120 and
// "auto" gives 0, while 5000 is over the limit and also gives 0.
int Side(const std::map<std::string, std::string>& attributes, const char* name)
{
    auto found = attributes.find(name);
    if (found == attributes.end())
        return 0;
    const long value = std::strtol(found->second.c_str(), nullptr, 10);
    return value > 0 && value <= PageDocument::MOST_IMAGE_SIDE ? static_cast<int>(value) : 0;
}

// Appends to a document it does not own and which must outlive it. One Reader serves one page: Run
// does not reset the heading, bold, link and space state left by an earlier call.
class Reader
{
public:
    explicit Reader(PageDocument& document) : m_document(document) {}

    // Each turn takes one item at `at` and moves past it: text up to the next '<', a comment, a
    // declaration, a lone '<' or a tag. An unfinished comment or declaration takes the rest of the
    // page with it. On false the runs gathered so far are still in the document, and Read clears
    // them.
    bool Run(std::string_view page, std::string* error)
    {
        size_t at = 0;
        while (at < page.size()) {
            // Exactly MOST_RUNS runs are still accepted. The test stands at the head of the loop
            // so that Text, Break and Image can append without a failure path of their own.
            if (m_document.runs.size() > PageDocument::MOST_RUNS) {
                if (error)
                    *error = "more than " + std::to_string(PageDocument::MOST_RUNS) + " pieces of text";
                return false;
            }
            if (page[at] != '<') {
                const size_t end = page.find('<', at);
                Text(page.substr(at, (end == std::string_view::npos ? page.size() : end) - at));
                at = end == std::string_view::npos ? page.size() : end;
                continue;
            }
            if (page.substr(at, 4) == "<!--") {
                const size_t end = page.find("-->", at + 4);
                at = end == std::string_view::npos ? page.size() : end + 3;
                continue;
            }
            const char next = at + 1 < page.size() ? page[at + 1] : '\0';
            if (next == '!' || next == '?') {
                const size_t end = page.find('>', at);
                at = end == std::string_view::npos ? page.size() : end + 1;
                continue;
            }
            if (next != '/' && !std::isalpha(static_cast<unsigned char>(next))) {
                // A '<' that opens no tag, as in "a < b", is ordinary text. It goes in alone, and
                // Text joins it to the run before when the style is the same.
                Text(page.substr(at, 1));
                ++at;
                continue;
            }
            const Tag tag = ReadTag(page, at);
            if (!tag.closing && (tag.name == "script" || tag.name == "style" || tag.name == "title" ||
                                 tag.name == "textarea" || tag.name == "noscript")) {
                // Their text is not the page's: skipped up to their end tag.
                at = FindEndTag(page, at, tag.name);
                continue;
            }
            Element(tag);
        }
        // The last item may have added the one run too many, after the test at the head of the
        // loop had passed.
        if (m_document.runs.size() > PageDocument::MOST_RUNS) {
            if (error)
                *error = "more than " + std::to_string(PageDocument::MOST_RUNS) + " pieces of text";
            return false;
        }
        return true;
    }

private:
    // References are decoded first, then each stretch of white space is folded into one space.
    // m_space carries over between calls, so "a " in one element and " b" in the next still leave
    // a single space between them.
    void Text(std::string_view raw)
    {
        const std::string text = Decode(raw);
        std::string collapsed;
        for (char c : text) {
            if (Space(c)) {
                if (!m_space)
                    collapsed += ' ';
                m_space = true;
            } else {
                collapsed += c;
                m_space = false;
            }
        }
        // White space that follows white space leaves nothing, so the line ends between tags make
        // no runs.
        if (collapsed.empty())
            return;
        if (!m_document.runs.empty()) {
            PageRun& last = m_document.runs.back();
            // Text in the same style joins the last run, so a tag that changes nothing does not
            // split a sentence or use up the run limit. A break or an image in between starts a
            // new run.
            if (last.kind == PageRun::Kind::Text && last.heading == m_heading && last.bold == (m_bold > 0) &&
                last.link == (m_link > 0)) {
                last.text += collapsed;
                return;
            }
        }
        PageRun run;
        run.text = collapsed;
        run.heading = m_heading;
        run.bold = m_bold > 0;
        run.link = m_link > 0;
        m_document.runs.push_back(std::move(run));
    }

    // Block tags call this unforced at both their start and their end, so neighbouring breaks fold
    // into one and none stands at the top of the page. A br forces it and adds a break in each
    // case, so two in a row stay two.
    void Break(bool gap, bool forced)
    {
        // Set even when no run is added, so that white space opening the next line is dropped.
        m_space = true;
        if (!forced && !m_document.runs.empty() && m_document.runs.back().kind == PageRun::Kind::Break) {
            // The merged break keeps a gap that either side asked for: the end of li gives a plain
            // break, and the end of ul right after it turns that one into a break with a gap.
            m_document.runs.back().gap = m_document.runs.back().gap || gap;
            return;
        }
        if (!forced && m_document.runs.empty())
            return;
        PageRun run;
        run.kind = PageRun::Kind::Break;
        run.gap = gap;
        m_document.runs.push_back(run);
    }

    // Applies one start or end tag: first the line break, then the change of heading, bold or
    // link, then the page colour. The break has to come first so that it ends the line before the
    // new state takes hold. Other tags change nothing, and the text inside them is kept.
    void Element(const Tag& tag)
    {
        const std::string& name = tag.name;
        const bool heading = name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
        static const char* const kGapBlocks[] = {"p", "ul", "ol", "dl", "table", "blockquote", "pre", "form", "hr"};
        static const char* const kBlocks[] = {"div", "li", "tr", "dt", "dd", "center", "section", "article",
                                              "header", "footer", "nav", "main", "aside", "address", "fieldset",
                                              "caption", "body", "figure", "figcaption", "h"};
        bool gap = heading;
        bool block = heading;
        for (const char* each : kGapBlocks)
            if (name == each)
                gap = block = true;
        for (const char* each : kBlocks)
            if (name == each)
                block = true;
        if (block)
            Break(gap, false);
        // Headings do not nest: an end tag of whatever level sets 0. Bold and links are counted,
        // so the end of a b inside a strong leaves the text bold, and the count stops at 0 when
        // end tags outnumber start tags. An anchor without href is no link and adds nothing.
        if (heading)
            m_heading = tag.closing ? 0 : name[1] - '0';
        else if (name == "b" || name == "strong" || name == "th")
            m_bold = std::max(0, m_bold + (tag.closing ? -1 : 1));
        else if (name == "a")
            m_link = tag.closing ? std::max(0, m_link - 1) : m_link + (tag.attributes.count("href") ? 1 : 0);
        else if (name == "br" && !tag.closing)
            Break(false, true);
        else if (name == "td" && !tag.closing)
            Text(" ");
        else if (name == "img" && !tag.closing)
            Image(tag);
        if ((name == "body" || name == "html") && !tag.closing) {
            auto colour = tag.attributes.find("bgcolor");
            auto style = tag.attributes.find("style");
            if (colour != tag.attributes.end())
                Colour(colour->second, m_document.background);
            // Read after bgcolor, so the style wins when both give a colour; when it gives none,
            // the one from bgcolor stays.
            if (style != tag.attributes.end())
                StyleBackground(style->second, m_document.background);
        }
    }

    // Puts an image run at its place in the text. run.image is an index into the document's
    // images, so that list must not be reordered or thinned once runs refer to it.
    void Image(const Tag& tag)
    {
        auto source = tag.attributes.find("src");
        auto alternative = tag.attributes.find("alt");
        PageRun run;
        run.kind = PageRun::Kind::Image;
        run.text = alternative == tag.attributes.end() ? std::string() : alternative->second;
        run.width = Side(tag.attributes, "width");
        run.height = Side(tag.attributes, "height");
        run.link = m_link > 0;
        // Without an address, or once MOST_IMAGES are listed, run.image stays -1 and the run is
        // worth keeping only for its alternative text.
        if (source != tag.attributes.end() && !source->second.empty() &&
            m_document.images.size() < PageDocument::MOST_IMAGES) {
            run.image = static_cast<int>(m_document.images.size());
            m_document.images.push_back(source->second);
        }
        if (run.image < 0 && run.text.empty())
            return;
        m_document.runs.push_back(std::move(run));
        // White space after an image counts, unlike white space after a break.
        m_space = false;
    }

    PageDocument& m_document;
    // 0 outside a heading, else the level from 1 to 6.
    int m_heading = 0;
    int m_bold = 0;
    int m_link = 0;
    bool m_space = true; // the text so far ends in white space (or nothing)
};

} // namespace

// Empties the document before anything else, so one object can read page after page without traces
// of the last. `error` may be null.
bool PageDocument::Read(std::string_view bytes, const std::string& contentType, std::string* error)
{
    background = 0xFFFFFFFFu;
    runs.clear();
    images.clear();
    if (bytes.size() > MOST_BYTES) {
        if (error)
            *error = "the page is larger than " + std::to_string(MOST_BYTES) + " bytes";
        return false;
    }
    std::string charset = CharsetIn(contentType);
    if (charset.empty()) {
        // A meta element near the top names it.
        const std::string head = Lower(bytes.substr(0, 4096));
        const size_t meta = head.find("<meta");
        // Goes through the meta elements in the first 4096 bytes until one names a character set;
        // those that name none give an empty string and the search moves on.
        for (size_t at = meta; at != std::string::npos && charset.empty(); at = head.find("<meta", at + 5)) {
            const size_t end = head.find('>', at);
            charset = CharsetIn(std::string_view(head).substr(at, end == std::string::npos ? std::string::npos : end - at));
        }
    }
    // Has to live until Run returns, because Run reads it through a view. Bytes in a character set
    // other than Shift_JIS are handed on unchanged.
    const std::string converted = IsShiftJis(charset) ? FromShiftJis(bytes) : std::string();
    Reader reader(*this);
    if (!reader.Run(IsShiftJis(charset) ? std::string_view(converted) : bytes, error)) {
        // Run has filled part of the document by the time it gives up, and the caller is not to
        // see half a page.
        background = 0xFFFFFFFFu;
        runs.clear();
        images.clear();
        return false;
    }
    return true;
}

std::string ResolveAddress(const std::string& base, const std::string& reference)
{
    std::string trimmed = reference;
    while (!trimmed.empty() && Space(trimmed.back()))
        trimmed.pop_back();
    while (!trimmed.empty() && Space(trimmed.front()))
        trimmed.erase(trimmed.begin());
    const std::string lower = Lower(trimmed);
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0)
        return trimmed;
    const size_t scheme = base.find("://");
    const size_t colon = trimmed.find(':');
    // A ':' before the first '/', '?' or '#' marks a scheme; one further along, as in
    // "img/a:b.gif", is part of a name. An empty reference, or a base without "://", gives an
    // empty string too.
    if (trimmed.empty() || scheme == std::string::npos ||
        (colon != std::string::npos && trimmed.find_first_of("/?#") > colon && trimmed.rfind("//", 0) != 0))
        return {}; // another scheme (data:, javascript:, ...)
    // Only the scheme comes from the base; scheme + 1 keeps its ':'.
    if (trimmed.rfind("//", 0) == 0)
        return base.substr(0, scheme + 1) + trimmed;
    // When nothing follows the host this is npos: the whole base is then the origin, and the path
    // becomes "/".
    const size_t hostEnd = base.find_first_of("/?#", scheme + 3);
    const std::string origin = base.substr(0, hostEnd);
    if (trimmed[0] == '/')
        return origin + trimmed;
    std::string path = hostEnd == std::string::npos ? "/" : base.substr(hostEnd);
    path = path.substr(0, path.find_first_of("?#"));
    // A query or fragment alone keeps the page's own path, file name included.
    if (trimmed[0] == '?' || trimmed[0] == '#')
        return origin + (path.empty() ? "/" : path) + trimmed;
    // Drops the file name, so "/a/b/p.html" becomes "/a/b/". With an empty path rfind gives npos,
    // npos + 1 is 0, and the path stays empty.
    path = path.substr(0, path.rfind('/') + 1);
    // "." and ".." steps of the relative path.
    std::vector<std::string> parts;
    // Turns a path into steps on `parts`. "/a/b/" leaves a and b; "../c.gif" then removes b and
    // adds c.gif, for "/a/c.gif". `last` marks the text that ends the path: there a final "", "."
    // or ".." leaves an empty part, which becomes the closing '/'.
    auto add = [&parts](const std::string& text, bool last) {
        size_t at = 0;
        // The test is <= so that text ending in '/' still yields its final empty part.
        while (at <= text.size()) {
            const size_t end = text.find('/', at);
            const std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            const bool tail = end == std::string::npos;
            if (part == "..") {
                // A ".." beyond the root is dropped, so the result stays on the same host.
                if (!parts.empty())
                    parts.pop_back();
                if (tail && last)
                    parts.emplace_back();
            } else if (part == ".") {
                if (tail && last)
                    parts.emplace_back();
            } else if (!part.empty() || (tail && last)) {
                parts.push_back(part);
            }
            if (tail)
                break;
            at = end + 1;
        }
    };
    add(path, false);
    // Set aside before the split, so that dots and slashes in a query are not taken for steps; it
    // is appended unchanged at the end.
    const size_t query = trimmed.find_first_of("?#");
    add(trimmed.substr(0, query), true);
    std::string out = origin;
    for (const std::string& part : parts)
        out += "/" + part;
    if (query != std::string::npos)
        out += trimmed.substr(query);
    return out;
}

} // namespace plat
