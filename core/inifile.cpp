#include "core/inifile.h"

#include "core/filelock.h"
#include "core/safefile.h"
#include "core/textformats.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Trimming as the program means it: every character of code 32 or below. In
// UTF-8 those are single bytes that never occur inside another character, so the
// bytes can be trimmed as they are.
std::string_view trimmedView(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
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
    QByteArray bytes;
    if (!SafeFile::readWhole(path, bytes))
        return {};
    return fromBytes(bytes);
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    qsizetype start = 0;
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
        if (bytes.startsWith("\xEF\xBB\xBF"))
            start = 3;
    }

    const char *const data = ini.m_source.constData();
    const std::size_t size = std::size_t(ini.m_source.size());
    Section *current = nullptr;
    ini.m_sections.reserve(size / 128 + 1);
    ini.m_index.reserve(size / 128 + 1);
    std::size_t pos = std::size_t(start);
    while (pos < size) {
        // A line ends at LF, CR LF or a lone CR (files saved by old Mac editors).
        std::size_t end = pos;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        const Text raw(data + pos, end - pos);
        pos = end + 1;

        const Text line = trimmedView(raw);
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            const Text name = trimmedView(line.substr(1, line.size() - 2));
            current = ini.findSection(name);
            if (!current)
                current = &ini.addSection(name);
            continue;
        }
        // Lines that are no entry (comments, damaged lines, lines before the
        // first section) are kept as they were, so a rewrite never loses them.
        if (!current || line.front() == ';') {
            (current ? current->lines : ini.m_leading).push_back(Line{false, {}, raw});
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals != Text::npos && equals > 0)
            current->lines.push_back(Line{true, trimmedView(line.substr(0, equals)), trimmedView(line.substr(equals + 1))});
        else
            current->lines.push_back(Line{false, {}, raw});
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
    m_sections.push_back(Section{name, {}});
    m_sections.back().lines.reserve(11); // a rental section's keys
    m_index.emplace(name, m_sections.size() - 1);
    return m_sections.back();
}

IniFile::Text IniFile::own(const QByteArray &utf8)
{
    m_owned.push_back(utf8);
    return viewOf(m_owned.back());
}

QString IniFile::readString(const QString &section, const QString &key) const
{
    const Section *s = findSection(viewOf(utf8Of(section)));
    if (!s)
        return {};
    const QByteArray wanted = utf8Of(key);
    const Text wantedKey = viewOf(wanted);
    for (const Line &line : s->lines) {
        if (line.isEntry && line.key == wantedKey)
            return QString::fromUtf8(line.text.data(), qsizetype(line.text.size()));
    }
    return {};
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray sectionBytes = utf8Of(section);
    Section *s = findSection(viewOf(sectionBytes));
    if (!s) {
        const QByteArray clean = utf8Of(TextFormats::withoutControlCharacters(section));
        s = findSection(viewOf(clean));
        if (!s)
            s = &addSection(own(clean));
    }
    const Text value8 = own(utf8Of(TextFormats::withoutControlCharacters(value)));
    const QByteArray keyBytes = utf8Of(key);
    const Text wantedKey = viewOf(keyBytes);
    for (Line &line : s->lines) {
        if (line.isEntry && line.key == wantedKey) {
            line.text = value8;
            return;
        }
    }
    s->lines.push_back(Line{true, own(utf8Of(TextFormats::withoutControlCharacters(key))), value8});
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
        for (const Line &line : section.lines)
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

void IniFile::update(const QString &path, const std::function<void(IniFile &)> &change)
{
    const FileLock lock(path);
    // Read under the lock and as the disk holds the file now, so a save made a
    // moment ago on another workstation is kept.
    IniFile ini = load(path);
    change(ini);
    const QByteArray bytes = ini.toBytes();
    lock.ensureHeld();
    SafeFile::writeWhole(path, bytes);
}
