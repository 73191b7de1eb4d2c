/*
 * Reads a whole INI file into one byte buffer and indexes it without copying lines. fromBytes
 * turns any UTF-16 into UTF-8, splits lines and records each as a view, grouped into sections
 * found through a hash of their names. readString and writeString go through findSection and
 * findEntry, and new text lives on in m_owned. toBytes writes everything back in the encoding that
 * was read, and update chains the lock, a fresh load, the caller's change and the file's
 * replacement.
 */
#include "core/inifile.h"

#include "core/filelock.h"
#include "core/safefile.h"
#include "core/textformats.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace {

// Trimming as the program means it: every character of code 32 or below. In
// UTF-8 those are single bytes that never occur inside another character, so the
// bytes can be trimmed as they are.
std::string_view trimmedView(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // Only bytes up to 32 are dropped, so tabs and a trailing CR disappear while Unicode spaces
    // such as a non-breaking space stay.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.substr(begin, end - begin);
}

QByteArray utf8Of(const QString &text)
{
    return text.toUtf8();
}

std::string_view viewOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

IniFile IniFile::load(const QString &path)
{
    std::optional<IniFile> ini = loadExisting(path);
    return ini ? std::move(*ini) : IniFile();
}

std::optional<IniFile> IniFile::loadExisting(const QString &path)
{
    QByteArray bytes;
    if (!SafeFile::readWhole(path, bytes, MaxFileSize))
        return std::nullopt;
    return fromBytes(bytes);
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    qsizetype start = 0;
    // A UTF-16 mark decides the encoding. The mark's two bytes are dropped and the rest is
    // converted to UTF-8 once, so every view and lookup below works on UTF-8 alone.
    if (bytes.startsWith("\xFF\xFE")) {
        ini.m_encoding = Encoding::Utf16LE;
        QStringDecoder decoder(QStringConverter::Utf16LE);
        ini.m_source = QString(decoder(QByteArrayView(bytes).sliced(2))).toUtf8();
    } else if (bytes.startsWith("\xFE\xFF")) {
        ini.m_encoding = Encoding::Utf16BE;
        QStringDecoder decoder(QStringConverter::Utf16BE);
        ini.m_source = QString(decoder(QByteArrayView(bytes).sliced(2))).toUtf8();
    } else {
        ini.m_source = bytes; // shared, not copied
        // The UTF-8 mark stays in m_source but is skipped by starting the scan at byte 3; toBytes
        // writes a mark again in any case.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            start = 3;
    }

    const char *const data = ini.m_source.constData();
    const std::size_t size = std::size_t(ini.m_source.size());
    Section *current = nullptr;
    bool atEnd = false; // the current section's lines are the last ones in m_lines
    // The reserves guess one section per 256 bytes and one line per 24 bytes; m_index is reserved
    // too, so adding headers does not rehash it.
    ini.m_sections.reserve(size / 256 + 1);
    ini.m_index.reserve(size / 256 + 1);
    ini.m_lines.reserve(size / 24 + 1);
    // Each line goes to m_leading before any header, to m_lines while the current section's lines
    // still form the tail of m_lines, or otherwise to the section's own more.
    const auto addLine = [&](const Line &line) {
        if (!current)
            ini.m_leading.push_back(line);
        else if (atEnd) {
            ini.m_lines.push_back(line);
            ++current->count;
        } else
            current->more.push_back(line);
    };
    std::size_t pos = std::size_t(start);
    while (pos < size) {
        // A line ends at LF, CR LF or a lone CR (files saved by old Mac editors).
        // memchr finds both ends a word at a time.
        const char *const lineStart = data + pos;
        const void *lineFeed = std::memchr(lineStart, '\n', size - pos);
        std::size_t end = lineFeed ? std::size_t(static_cast<const char *>(lineFeed) - data) : size;
        // The CR is looked for only before the LF. For CR LF the line ends at the CR and the next
        // pass starts on the LF, giving an empty line that is skipped.
        if (const void *carriageReturn = std::memchr(lineStart, '\r', end - pos))
            end = std::size_t(static_cast<const char *>(carriageReturn) - data);
        const Text raw(lineStart, end - pos);
        pos = end + 1;

        const Text line = trimmedView(raw);
        if (line.empty())
            continue;
        // A header needs at least both brackets: "[]" names a section with an empty name, while a
        // lone "[" is kept as a plain line.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const Text name = trimmedView(line.substr(1, line.size() - 2));
            current = ini.findSection(name);
            // A name seen before continues that section, and because its new lines no longer
            // adjoin the first run in m_lines, they go to more.
            atEnd = !current;
            if (!current) {
                current = &ini.addSection(name);
                current->first = ini.m_lines.size();
            }
            continue;
        }
        // Lines that are no entry (comments, damaged lines, lines before the
        // first section) are kept as they were, so a rewrite never loses them.
        const std::size_t equals = line.front() == ';' ? Text::npos : line.find('=');
        // A line starting with ';' is never an entry, even with '=' in it; '=' in first place
        // gives no key, and lines before any header are never entries.
        if (current && equals != Text::npos && equals > 0)
            addLine(Line{true, trimmedView(line.substr(0, equals)), trimmedView(line.substr(equals + 1))});
        else
            addLine(Line{false, {}, raw});
    }
    return ini;
}

IniFile::Section *IniFile::findSection(Text name)
{
    const auto found = m_index.find(name);
    return found == m_index.end() ? nullptr : &m_sections[found->second];
}

const IniFile::Section *IniFile::findSection(Text name) const
{
    return const_cast<IniFile *>(this)->findSection(name);
}

IniFile::Section &IniFile::addSection(Text name)
{
    m_sections.push_back(Section{name, m_lines.size(), 0, {}});
    m_index.emplace(name, m_sections.size() - 1);
    return m_sections.back();
}

IniFile::Line *IniFile::findEntry(Section &section, Text key)
{
    // The lines as read are searched before more, and the first matching key wins, so a repeated
    // key is read and written through its first occurrence.
    for (std::size_t i = section.first; i < section.first + section.count; ++i) {
        if (m_lines[i].isEntry && m_lines[i].key == key)
            return &m_lines[i];
    }
    for (Line &line : section.more) {
        if (line.isEntry && line.key == key)
            return &line;
    }
    return nullptr;
}

IniFile::Text IniFile::own(const QByteArray &utf8)
{
    // A deque never moves its existing elements on push_back, so views handed out earlier keep
    // pointing at live bytes; each call keeps its bytes until the object goes away.
    m_owned.push_back(utf8);
    return viewOf(m_owned.back());
}

QString IniFile::readString(const QString &section, const QString &key) const
{
    IniFile *self = const_cast<IniFile *>(this); // findEntry only looks
    Section *s = self->findSection(viewOf(utf8Of(section)));
    if (!s)
        return {};
    const QByteArray wanted = utf8Of(key);
    const Line *line = self->findEntry(*s, viewOf(wanted));
    return line ? QString::fromUtf8(line->text.data(), qsizetype(line->text.size())) : QString();
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray sectionBytes = utf8Of(section);
    Section *s = findSection(viewOf(sectionBytes));
    // The name is looked up as given, then without control characters, so a name that differs only
    // by them reuses the cleaned section instead of adding another.
    if (!s) {
        const QByteArray clean = utf8Of(TextFormats::withoutControlCharacters(section));
        s = findSection(viewOf(clean));
        if (!s)
            s = &addSection(own(clean));
    }
    const Text value8 = own(utf8Of(TextFormats::withoutControlCharacters(value)));
    const QByteArray keyBytes = utf8Of(key);
    // An existing entry only has its value view repointed. The key is matched as given, while a
    // new entry stores the cleaned key.
    if (Line *line = findEntry(*s, viewOf(keyBytes))) {
        line->text = value8;
        return;
    }
    s->more.push_back(Line{true, own(utf8Of(TextFormats::withoutControlCharacters(key))), value8});
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(viewOf(utf8Of(section))) != nullptr;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section &section : m_sections)
        names.append(QString::fromUtf8(section.name.data(), qsizetype(section.name.size())));
    return names;
}

QByteArray IniFile::toBytes() const
{
    QByteArray text;
    text.reserve(m_source.size() + 256);
    // Only UTF-8 output gets its mark here; the UTF-16 branches below add their own after
    // converting.
    if (m_encoding == Encoding::Utf8)
        text.append("\xEF\xBB\xBF");
    const auto append = [&text](Text part) { text.append(part.data(), qsizetype(part.size())); };
    const auto appendLine = [&](const Line &line) {
        if (line.isEntry) {
            append(line.key);
            text.append('=');
        }
        append(line.text);
        text.append('\n');
    };
    for (const Line &line : m_leading)
        appendLine(line);
    for (const Section &section : m_sections) {
        text.append('[');
        append(section.name);
        text.append("]\n");
        for (std::size_t i = section.first; i < section.first + section.count; ++i)
            appendLine(m_lines[i]);
        for (const Line &line : section.more)
            appendLine(line);
        text.append('\n');
    }
    switch (m_encoding) {
    case Encoding::Utf16LE: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(QString::fromUtf8(text)));
    }
    case Encoding::Utf16BE: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return QByteArray("\xFE\xFF", 2) + QByteArray(encoder(QString::fromUtf8(text)));
    }
    case Encoding::Utf8:
        break;
    }
    return text;
}

SafeFile::Saved IniFile::update(const QString &path, const std::function<void(IniFile &)> &change)
{
    // This change always answers true, so the optional always holds a value when it is
    // dereferenced.
    return *update(path, [&](IniFile &ini, const FileLock &) {
        change(ini);
        return true;
    });
}

std::optional<SafeFile::Saved> IniFile::update(const QString &path,
                                               const std::function<bool(IniFile &, const FileLock &)> &change,
                                               const std::function<void(const FileLock &)> &beforeReplacing)
{
    const FileLock lock(path);
    // Read under the lock and as the disk holds the file now, so a save made a
    // moment ago on another workstation is kept.
    IniFile ini = load(path);
    // Refusing returns before any writer exists, so the file on disk is not touched.
    if (!change(ini, lock))
        return std::nullopt;
    // The new file is written and flushed first, so that the last check of the
    // lock comes right before it replaces the old one.
    SafeFile::Writer writer(path);
    writer.write(ini.toBytes());
    try {
        const SafeFile::Saved saved = writer.commit([&] {
            if (beforeReplacing)
                beforeReplacing(lock);
            lock.ensureHeld();
        });
        lock.confirmWritten();
        return saved;
    } catch (const FileError &failure) {
        // Only failures raised inside commit, those from beforeReplacing and ensureHeld included,
        // pass through lock.explained before being rethrown.
        throw lock.explained(failure);
    }
}
