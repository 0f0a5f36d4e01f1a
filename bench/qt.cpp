// Qt's QPainter on a QImage, the raster engine of Qt Widgets. Qt's pixel centres are at
// half-integers, as Cairo's: coordinates are moved half a pixel as for Cairo.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <cstdlib>

#include "workload.h"

namespace bench {

namespace {

// Qt's fonts need an application object; the offscreen platform needs no display.
void ensureApplication() {
    // An application object that already exists is used as it is, since Qt allows one per process.
    if (QGuiApplication::instance()) return;
    // The final 0 keeps a platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QGuiApplication takes argc by reference and keeps using argc and argv, so both must live as
    // long as it does; hence the statics.
    static int argc = 1;
    static char name[] = "engine_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// fromRgba keeps the alpha byte, which QColor's constructor from a packed value ignores.
QColor color(uint32_t argb) { return QColor::fromRgba(argb); }

// Prepares the brush or font in the constructor, so draw mostly paints. Within this namespace the
// class name hides Qt's own namespace, which is why the enums below are written with a leading
// ::Qt.
class Qt final : public Contestant {
public:
    explicit Qt(Work work) : work_(work), image_(surfaceSize(work).width, surfaceSize(work).height, QImage::Format_ARGB32_Premultiplied) {
        // A new QImage holds uninitialised pixels, so it is made white before anything is drawn.
        clear();
        switch (work) {
        case Work::LinearGradient: {
            // Both ends move by half a pixel, so the first colour falls on the centre of pixel 0
            // and the length stays kGradientLength.
            QLinearGradient gradient(0.5, 0, kGradientLength + 0.5, 0);
            gradient.setColorAt(0, color(kGradientFrom));
            gradient.setColorAt(1, color(kGradientTo));
            gradient.setSpread(QGradient::RepeatSpread);
            brush_ = QBrush(gradient);
            break;
        }
        case Work::Hatch:
        case Work::Texture: {
            const bool hatch = work == Work::Hatch;
            // The hatch is painted as an 8 by 8 tile of ready pixels, through the same path as the
            // texture, not with one of Qt's own brush patterns.
            const std::vector<uint32_t>& pixels = hatch ? hatchTile() : textureImage();
            const int w = hatch ? 8 : kTextureWidth, h = hatch ? 8 : kTextureHeight;
            QImage tile(reinterpret_cast<const uchar*>(pixels.data()), w, h, w * 4, QImage::Format_ARGB32_Premultiplied);
            // The QImage above only wraps the vector's memory. The copy gives the brush pixels of
            // its own, so it does not depend on that memory.
            brush_ = QBrush(tile.copy());
            break;
        }
        case Work::TextLatin:
        case Work::TextHangul: {
            // Must come before the font database is used.
            ensureApplication();
            const int id = QFontDatabase::addApplicationFont(QString::fromStdString(textWork(work).file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            // A font file that fails to load yields no families, and the workload's family name is
            // then looked up among the installed fonts.
            font_ = QFont(families.isEmpty() ? QString::fromStdString(textWork(work).family) : families.front());
            font_.setPixelSize(int(kTextPixels));
            // Without hinting, glyph outlines are not fitted to the pixel grid.
            font_.setHintingPreference(QFont::PreferNoHinting);
            font_.setStyleStrategy(QFont::PreferAntialias);
            break;
        }
        default: break;
        }
    }
    void clear() override { image_.fill(kWhite); }
    // constBits gives the pixels without detaching, so no copy of the image is made. At 32 bits a
    // pixel the rows have no padding and can be read as one array.
    const uint32_t* pixels() const override { return reinterpret_cast<const uint32_t*>(image_.constBits()); }

    void draw() override {
        // The painter is opened on each draw and ends with this scope, so painting is finished
        // before pixels is read.
        QPainter painter(&image_);
        switch (work_) {
        case Work::RaceAntialias:
        case Work::RaceAliased:
            painter.setRenderHint(QPainter::Antialiasing, work_ == Work::RaceAntialias);
            // Without this the default pen would outline each oval.
            painter.setPen(::Qt::NoPen);
            for (const Oval& o : ovals()) {
                painter.setBrush(QColor(o.red, o.green, o.blue));
                painter.drawEllipse(QRectF(o.left + 0.5, o.top + 0.5, o.width, o.height));
            }
            break;
        case Work::LinearGradient:
        case Work::Hatch:
        case Work::Texture:
            painter.fillRect(QRect(0, 0, image_.width(), image_.height()), brush_);
            break;
        case Work::PolylinesAntialias:
        case Work::PolylinesAliased:
        case Work::PolylinesDashed: {
            // Dashed lines are anti-aliased as well, as in the GDI+ contestant.
            painter.setRenderHint(QPainter::Antialiasing, work_ != Work::PolylinesAliased);
            // Mitred up to the limit, bevelled beyond (the SVG join takes the limit as the others do).
            QPen pen(QColor(0, 0, 0), kPenWidth, ::Qt::SolidLine, ::Qt::FlatCap, ::Qt::SvgMiterJoin);
            pen.setMiterLimit(10);
            // Dash lengths are in pen widths: three on, one off. Setting a pattern also changes
            // the pen's style from solid.
            if (work_ == Work::PolylinesDashed) pen.setDashPattern({3, 1});
            QPointF points[11];
            for (const Polyline& p : polylines()) {
                for (int i = 0; i < 11; ++i) points[i] = QPointF(p.x[i] + 0.5, p.y[i] + 0.5);
                pen.setColor(color(p.argb));
                // The painter keeps its own copy of the pen, so each colour change has to be
                // handed over again.
                painter.setPen(pen);
                painter.drawPolyline(points, 11);
            }
            break;
        }
        case Work::TextLatin:
        case Work::TextHangul: {
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(font_);
            painter.setPen(QColor(0, 0, 0));
            const QString text = QString::fromStdU16String(textWork(work_).text);
            // drawText places the baseline while the workload gives the top of the text, so the
            // ascent is added: a top of 26 with an ascent of 22 puts the baseline at 48.5.
            const double ascent = QFontMetricsF(font_).ascent();
            for (const TextOrigin& o : textOrigins()) painter.drawText(QPointF(o.x + 0.5, o.y + ascent + 0.5), text);
            break;
        }
        // Not reached through makeQt, which returns null for this workload; the case keeps the
        // switch complete.
        case Work::PathGradient: break;
        }
    }

private:
    Work work_;
    QImage image_;
    QBrush brush_;
    QFont font_;
};

}  // namespace

std::unique_ptr<Contestant> makeQt(Work work) {
    // Qt has no mesh gradient: the path gradient is raced against Cairo only.
    if (work == Work::PathGradient) return nullptr;
    return std::make_unique<Qt>(work);
}

}  // namespace bench
