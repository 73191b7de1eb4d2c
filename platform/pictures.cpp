/*
 * Turns picture files into pixmaps and paintings, with two caches that last for the whole run. One
 * cache holds the parsed SVG per file. The other holds each rendering per file and size. `render`
 * fills the rendering cache from either an SVG renderer or a scaled bitmap. `draw` paints straight
 * onto a painter instead of using a pixmap. `showLater` delays rendering until a label is first
 * shown, through a self-removing event filter.
 */
#include "platform/pictures.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

namespace {

bool isSvg(const QString &file) { return file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive); }

// One parse per SVG file, for the program's lifetime.
QSvgRenderer *svgOf(const QString &file)
{
    // Invalid renderers are kept as well, so a broken SVG is parsed once and then always yields
    // nullptr.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> parsed;
    auto it = parsed.find(file);
    if (it == parsed.end())
        it = parsed.insert(file, std::make_shared<QSvgRenderer>(file));
    return it.value()->isValid() ? it.value().get() : nullptr;
}

struct RenderKey
{
    QString file;
    QSize size;
    bool operator==(const RenderKey &) const = default;
};

// Found by QHash through argument lookup, and mixes the file with both dimensions, so one file at
// two sizes gives two keys.
size_t qHash(const RenderKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.file, key.size.width(), key.size.height());
}

// Gives a label its picture on the label's first Show event, then steps aside.
class ShowLater : public QObject
{
public:
    ShowLater(QLabel *label, std::function<QPixmap()> make)
        : QObject(label), m_label(label), m_make(std::move(make))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Show) {
            // The filter is removed before rendering, so this label renders at most once.
            m_label->removeEventFilter(this);
            m_label->setPixmap(m_make());
            deleteLater();
        }
        return false;
    }

private:
    QLabel *m_label;
    std::function<QPixmap()> m_make;
};

} // namespace

namespace Pictures {

QPixmap render(const QString &file, const QSize &size)
{
    // Nothing is ever removed from this cache, and a failed read is stored too, as the transparent
    // pixmap.
    static QHash<RenderKey, QPixmap> rendered;
    const RenderKey key{file, size};
    if (const auto it = rendered.constFind(key); it != rendered.constEnd())
        return it.value();
    // Example: fifty labels asking for "base.svg" at 40x40 share one entry; a request at 40x41
    // renders again.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    if (isSvg(file)) {
        if (QSvgRenderer *svg = svgOf(file)) {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
    } else {
        const QPixmap bitmap(file);
        if (!bitmap.isNull())
            pixmap = bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    rendered.insert(key, pixmap);
    return pixmap;
}

void draw(QPainter &painter, const QString &file, const QRectF &target)
{
    if (isSvg(file)) {
        if (QSvgRenderer *svg = svgOf(file))
            svg->render(&painter, target);
        return;
    }
    // Bitmaps take no part in the caches here: the file is read again at each call.
    const QImage image(file);
    if (!image.isNull())
        painter.drawImage(target, image);
}

void showLater(QLabel *label, const QString &file)
{
    // Scaled contents make the pixmap follow later resizes of the label. The size itself is read
    // when the lambda runs, at first show.
    label->setScaledContents(true);
    showLater(label, [label, file] { return render(file, label->size()); });
}

void showLater(QLabel *label, std::function<QPixmap()> make)
{
    if (label->isVisible()) {
        label->setPixmap(make());
        return;
    }
    new ShowLater(label, std::move(make));
}

} // namespace Pictures
