#pragma once

#include <QLabel>

// A picture that acts as a button: it reports clicks and the press and release of
// the mouse button. It tracks the mouse, so a status line sees moves over it.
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

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
