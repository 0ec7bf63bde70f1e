// The document of the page a control shows, and scripts run in it. The page
// answers through the event loop; the caller awaits the answer, so nothing
// waits inside another handler.
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <coroutine>
#include <memory>

#include "platform/qt/browser_detail.h"
#include "platform/qt/browser_scripts.h"
#include "platform/qt/road_waits.h"

namespace flickvane {
namespace browser_detail {
namespace {

constexpr int kAnswerAfterLoadChangeMs = 250;

}  // namespace

// co_await PageAnswer(...): the value of a script run in the page. Throws
// DocumentError when the page does not answer within the time limit, when
// its document is replaced before it answered, or when the control goes.
class PageAnswer {
 public:
  PageAnswer(BrowserControl* control, QWebEnginePage* page, QString script, int timeoutMs)
      : state_(std::make_shared<State>()), control_(control), page_(page), script_(std::move(script)),
        timeoutMs_(timeoutMs) {}

  bool await_ready() const { return false; }

  void await_suspend(std::coroutine_handle<> road) {
    state_->road = road;
    // Timers and connections live on a guard owned by the control: when the
    // control goes, they go with it and the road hears it on the next turn.
    auto* guard = new QObject(control_);
    state_->guard = guard;
    std::shared_ptr<State> state = state_;
    QObject::connect(guard, &QObject::destroyed, [state] {
      if (state->finished) return;
      state->closed = true;
      state->finished = true;
      ResumeOnGuiThread(state->road);
    });
    // The engine drops the answer of a script whose document is being
    // replaced; after a change of the page's loading state an answer still
    // due comes within moments, so the wait ends soon after.
    QObject::connect(page_, &QWebEnginePage::loadingChanged, guard, [state, guard] {
      state->replaced = true;
      QTimer::singleShot(kAnswerAfterLoadChangeMs, guard, [state] { Finish(state); });
    });
    QTimer::singleShot(timeoutMs_, guard, [state] { Finish(state); });
    // The engine may hold back the answer of a page it believes hidden (an
    // ad panel not shown yet): the page counts as visible while it answers.
    state_->wasHidden = !page_->isVisible();
    if (state_->wasHidden) page_->setVisible(true);
    page_->runJavaScript(script_, QWebEngineScript::ApplicationWorld, [state](const QVariant& value) {
      if (state->finished) return;
      state->answered = true;
      state->value = value;
      Finish(state);
    });
  }

  QVariant await_resume() {
    if (state_->closed) throw DocumentError("the browser was closed");
    if (state_->wasHidden && !control_->isVisible()) page_->setVisible(false);
    if (!state_->answered && state_->replaced) throw DocumentError("the page changed before it answered");
    if (!state_->answered) {
      ++control_->unansweredScripts_;
      throw DocumentError("the page did not answer in time");
    }
    return state_->value;
  }

 private:
  struct State {
    bool finished = false;
    bool answered = false;
    bool replaced = false;
    bool closed = false;
    bool wasHidden = false;
    QVariant value;
    std::coroutine_handle<> road;
    QPointer<QObject> guard;
  };

  static void Finish(const std::shared_ptr<State>& state) {
    if (state->finished) return;
    state->finished = true;
    if (state->guard) state->guard->deleteLater();
    state->road.resume();
  }

  std::shared_ptr<State> state_;
  QPointer<BrowserControl> control_;
  QWebEnginePage* page_;
  QString script_;
  int timeoutMs_;
};

class Document : public PageDocument {
 public:
  explicit Document(BrowserControl* control) : control_(control) {}

  Task<std::string> BodyAttribute(const std::string& name) override { return Run(scripts::GetBodyAttribute(name)); }
  Task<> SetBodyAttribute(const std::string& name, const std::string& value) override {
    co_await Run(scripts::SetBodyAttribute(name, value));
  }
  Task<std::string> BodyStyle(const std::string& property) override { return Run(scripts::GetBodyStyle(property)); }
  Task<> SetBodyStyle(const std::string& property, const std::string& value) override {
    co_await Run(scripts::SetBodyStyle(property, value));
  }
  Task<> SetDocumentProperty(const std::string& name, const std::string& value) override {
    co_await Run(scripts::SetDocumentProperty(name, value));
  }
  Task<std::string> ElementStyle(const std::string& id, const std::string& property) override {
    return Run(scripts::GetElementStyle(id, property));
  }
  Task<> SetElementStyle(const std::string& id, const std::string& property, const std::string& value) override {
    co_await Run(scripts::SetElementStyle(id, property, value));
  }
  Task<int> StyleSheetCount() override {
    const std::string count = co_await Run(scripts::StyleSheetCount());
    try {
      co_return std::stoi(count);
    } catch (const std::exception&) {
      throw DocumentError("the page gave no sheet count");
    }
  }
  Task<> CreateStyleSheet(int position, const std::string& cssText) override {
    co_await Run(scripts::CreateStyleSheet(position, cssText));
  }
  Task<std::string> BodyInnerHtml() override { return Run(scripts::BodyInnerHtml()); }
  Task<std::string> BodyText() override { return Run(scripts::BodyText()); }

 private:
  // Document scripts answer [true, value] or [false, reason]; anything else
  // means there was no document to run in. The script is taken by value: the
  // task runs after the caller's temporaries are gone.
  Task<std::string> Run(std::string script) {
    // While a page loads, the document in hand is about to be replaced and the
    // engine may drop the answer; such a call fails at once.
    if (!control_ || control_->loading_ || !control_->page_) throw DocumentError("the browser has no document");
    const QVariant answer =
        co_await PageAnswer(control_, control_->page_, ToQ(script), BrowserControl::kScriptTimeoutMs);
    const QVariantList list = answer.toList();
    if (list.size() != 2) throw DocumentError("the browser has no document");
    if (!list[0].toBool()) throw DocumentError(FromQ(list[1].toString()));
    co_return FromQ(list[1].toString());
  }

  QPointer<BrowserControl> control_;
};

std::unique_ptr<PageDocument> CreateDocument(BrowserControl* control) { return std::make_unique<Document>(control); }

}  // namespace browser_detail

using namespace browser_detail;

PageDocument& BrowserControl::Document() { return *document_; }

Task<std::string> BrowserControl::RunScript(std::string script, int timeoutMs) {
  EnsurePage();
  QPointer<BrowserControl> alive(this);
  const QVariant value = co_await PageAnswer(this, page_, ToQ(script), timeoutMs);
  co_return FromQ(value.toString());
}

void BrowserControl::RunScriptLater(const std::string& script, std::function<void(const std::string&)> done) {
  EnsurePage();
  QPointer<BrowserControl> alive(this);
  page_->runJavaScript(ToQ(script), QWebEngineScript::ApplicationWorld,
                       [alive, done = std::move(done)](const QVariant& value) {
                         if (!alive || !done) return;
                         Guarded(alive.data(), [&] { done(FromQ(value.toString())); });
                       });
}

}  // namespace flickvane
