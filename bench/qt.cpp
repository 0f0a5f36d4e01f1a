// Qt's QPainter on a QImage, the raster engine of Qt Widgets.
#include <QImage>
#include <QPainter>

#include "workload.h"

namespace bench {

namespace {

class Qt final : public Contestant {
public:
    explicit Qt(bool antialias) : antialias_(antialias), image_(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied) {
        clear();
    }
    void clear() override { image_.fill(kWhite); }
    void draw() override {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, antialias_);
        painter.setPen(::Qt::NoPen);
        for (const Oval& o : ovals()) {
            painter.setBrush(QColor(o.red, o.green, o.blue));
            // Qt's pixel centres are at half-integers, as Cairo's.
            painter.drawEllipse(QRectF(o.left + 0.5, o.top + 0.5, o.width, o.height));
        }
    }
    const uint32_t* pixels() const override { return reinterpret_cast<const uint32_t*>(image_.constBits()); }

private:
    bool antialias_;
    QImage image_;
};

}  // namespace

std::unique_ptr<Contestant> makeQt(bool antialias) { return std::make_unique<Qt>(antialias); }

}  // namespace bench
