/*
 * Checks that PagodaView::paint writes, at both a small and a large size, each food group's range
 * followed by the gram unit, the names of groups with index below 8, and three fixed captions.
 * TextRecorder is a paint device whose engine draws nothing and only collects the text of each
 * text item. This lets the test read the picture's words without rendering pixels. The painter
 * must be destroyed before text() is read, so that painting has ended.
 */
#include "query/ui/PagodaView.h"

#include "nutrition/FoodGroups.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A paint device that keeps the text painted on it: what a reader of the picture can read off
// it, whatever the size.
class TextRecorder : public QPaintDevice {
  public:
    explicit TextRecorder(QSize size) : size_(size) {}
    // The method is const but hands out the engine, which is why engine_ is mutable.
    QPaintEngine* paintEngine() const override { return &engine_; }
    QString text() const { return engine_.text; }

  protected:
    // Fixed metrics (96 dpi, 32-bit depth, pixel ratio 1) keep font sizes and layout the same on
    // every machine. Any other metric reads 100.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // The scaled ratio is the scale factor times the ratio of 1.
                return int(devicePixelRatioFScale());
            default:
                return 100;
        }
    }

  private:
    // The engine claims every feature and accepts every begin, end and drawing call without doing
    // anything. Only text items leave a trace.
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            text += item.text();  // a line comes in pieces, one per script
        }
        Type type() const override { return User; }
        QString text;
    };
    QSize size_;
    mutable Engine engine_;
};

TEST(Pagoda, ShowsEveryGroupWithTheAmountTheFoodGroupPageJudgesBy) {
    // One cramped size and one roomy size: the words must all be painted either way.
    for (const QSize size : {QSize(240, 240), QSize(1600, 900)}) {
        TextRecorder device(size);
        {
            QPainter painter(&device);
            query::ui::PagodaView::paint(painter, QRectF(QPointF(0, 0), size));
        }
        const QString text = device.text();
        // Oil and salt stand under short names at the top.
        for (const nutrition::FoodGroupInfo& group : nutrition::foodGroups()) {
            EXPECT_TRUE(text.contains(group.range + QStringLiteral("克"))) << text.toStdString();
            // Only groups with index below 8 are checked by name. The groups from 8 upward are
            // checked only by their range and unit.
            if (group.index < 8) {
                EXPECT_TRUE(text.contains(group.name)) << group.name.toStdString();
            }
        }
        // The pagoda's caption, the daily water amount and the daily step count must appear at
        // both sizes.
        for (const QString& caption : {QStringLiteral("中国居民平衡膳食宝塔（2007）"),
                                       QStringLiteral("1200毫升"), QStringLiteral("每天6000步")}) {
            EXPECT_TRUE(text.contains(caption)) << caption.toStdString();
        }
    }
}

}  // namespace
