#pragma once

#include <QLabel>

// A picture that acts as a button: it reports clicks, the press and release of the
// mouse button, and mouse moves over it (for the status line).
class ClickablePicture : public QLabel
{
    Q_OBJECT
public:
    explicit ClickablePicture(QWidget *parent = nullptr);

    // Shows the picture from a resource or file, scaled to the widget's size.
    void setPicture(const QString &path);
    void setPicture(const QPixmap &pixmap);

signals:
    void clicked();
    void pressed();
    void released();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
