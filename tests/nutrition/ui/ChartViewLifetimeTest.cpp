// The chart views of the result pages own exactly the chart they show: none is left behind
// when a view goes.

#include "nutrition/ui/FoodGroupChartView.h"
#include "nutrition/ui/FoodSourcesChartView.h"
#include "nutrition/ui/ShareChartView.h"

#include <QChart>
#include <QCoreApplication>
#include <QEvent>
#include <QSet>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// Qt's hooks for tools that follow objects (debuggers, inspectors): the functions called as
// every QObject is made and destroyed.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

// Places in qtHookData.
constexpr int kHookVersion = 0;
constexpr int kObjectAdded = 3;
constexpr int kObjectRemoved = 4;

QSet<QObject*>* gAlive = nullptr;

void objectAdded(QObject* object) {
    if (gAlive)
        gAlive->insert(object);
}

void objectRemoved(QObject* object) {
    if (gAlive)
        gAlive->remove(object);
}

// Every QObject made while the tracker exists, less those destroyed since.
class ObjectTracker {
  public:
    ObjectTracker() {
        gAlive = &alive_;
        added_ = std::exchange(qtHookData[kObjectAdded], reinterpret_cast<quintptr>(&objectAdded));
        removed_ =
            std::exchange(qtHookData[kObjectRemoved], reinterpret_cast<quintptr>(&objectRemoved));
    }
    ~ObjectTracker() {
        qtHookData[kObjectAdded] = added_;
        qtHookData[kObjectRemoved] = removed_;
        gAlive = nullptr;
    }
    ObjectTracker(const ObjectTracker&) = delete;
    ObjectTracker& operator=(const ObjectTracker&) = delete;

    int charts() const {
        int n = 0;
        for (QObject* o : alive_) n += o->inherits("QChart") ? 1 : 0;
        return n;
    }

  private:
    QSet<QObject*> alive_;
    quintptr added_ = 0;
    quintptr removed_ = 0;
};

TEST(ChartViews, MakeOneChartAndTakeItAlong) {
    ASSERT_GE(qtHookData[kHookVersion], 1u) << "Qt has no object hooks";
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } cases[] = {
        {"share", [] { return new nutrition::ShareChartView; }},
        {"food sources", [] { return new nutrition::FoodSourcesChartView; }},
        {"food groups", [] { return new nutrition::FoodGroupChartView; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectTracker tracker;
        {
            const std::unique_ptr<QWidget> view(c.make());
            EXPECT_EQ(tracker.charts(), 1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(tracker.charts(), 0);
    }
}

}  // namespace
