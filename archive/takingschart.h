#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

// The takings chart: one series of points (value, label, colour) drawn as 3D bars
// or as a 3D pie, with a title, a foot, a legend that lists every point with its
// value, and a mark with the value of each bar or slice. One paint routine draws it
// on the screen and on paper, so the printed chart is the chart that was shown.
// The depth is always drawn, without perspective: that is the only view the window
// ever asks for, so the chart has no switch for it.
class TakingsChart : public QWidget
{
    Q_OBJECT
public:
    enum class SeriesType { Bar, Pie };

    struct Point
    {
        double value = 0;
        QString label;
        QColor colour;
    };

    // Everything the paint routine draws.
    struct Content
    {
        SeriesType type = SeriesType::Bar;
        QList<Point> points;
        QString title;
        QString subtitle;
        QString foot;
        QString legendTitle;
        // A line under the plot that says what the figures leave out; empty: none.
        QString note;
    };

    explicit TakingsChart(QWidget *parent = nullptr);

    // The series, as the window drives it.
    void clearSeries();
    void addPoint(double value, const QString &label, const QColor &colour);
    void setSeriesType(SeriesType type);
    SeriesType seriesType() const { return m_content.type; }
    const QList<Point> &points() const { return m_content.points; }

    void setSubtitle(const QString &text);
    void setNote(const QString &text);
    const Content &content() const { return m_content; }

    // Draws `content` filling `area` of the painter. The sizes of text and shapes
    // follow the area, so a page gets the same chart as the window.
    static void draw(QPainter &painter, const QRectF &area, const Content &content);

    // The design's texts.
    static const QString Title;
    static const QString Foot;
    static const QString LegendTitle;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Content m_content;
};
