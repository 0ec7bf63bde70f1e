/*
 * Tests StylePlayerPage against a RecordingDocument and an injected wait function that records
 * each delay instead of sleeping, so a whole styling run finishes synchronously through RunNow.
 * The parameterised rows compare the recorded settings, the waits and the two group flags of the
 * StylingOutcome. Further tests show that a cancelled wait ends the styling and that
 * CancellableDocument refuses calls once its road is cancelled.
 */
#include "player/page_styling.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "player/recording_document.h"

namespace flickvane {
namespace {

using testing_support::RecordingDocument;

// The four page settings of one group, in the order they are applied. A run repeats them as a
// second group, and a refused setting stops the rest of its group but not the later settings.
const std::vector<std::string> kPageGroup{"body.style.borderstyle=none", "document.bgColor=#000000",
                                          "body.style.overflowX=hidden", "body.style.overflowY=hidden"};

// Flattens the parts in order, so a row can write its expected calls as group, group, then element
// settings.
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct StylingCase {
  const char* what;
  bool hasBody;
  std::set<std::string> elements;
  std::set<std::string> rejected;
  std::vector<std::string> calls;
  std::vector<unsigned> waits;
  bool firstGroup, secondGroup;
};
// Test listings name the row, not its bytes.
void PrintTo(const StylingCase& row, std::ostream* os) { *os << row.what; }

class PlayerPageStyling : public ::testing::TestWithParam<StylingCase> {};

TEST_P(PlayerPageStyling, AppliesWhatThePageAllows) {
  const StylingCase& c = GetParam();
  RecordingDocument doc;
  doc.hasBody = c.hasBody;
  doc.elements = c.elements;
  doc.rejected = c.rejected;
  std::vector<unsigned> waits;
  // The wait coroutine records the milliseconds and returns at once, so each row can compare the
  // order and number of waits.
  const StylingOutcome outcome = StylePlayerPage(doc, [&](unsigned ms) -> Task<> {
                                   waits.push_back(ms);
                                   co_return;
                                 }).RunNow();
  EXPECT_EQ(doc.calls, c.calls) << c.what;
  EXPECT_EQ(waits, c.waits) << c.what;
  EXPECT_EQ(outcome.firstPageGroup, c.firstGroup) << c.what;
  EXPECT_EQ(outcome.secondPageGroup, c.secondGroup) << c.what;
}

// In these rows the 300 and 10 ms waits happen in every run, and 150 appears only when both page
// groups succeeded. Header and footer are hidden only when present. A missing element or a refused
// value is skipped and does not stop the body settings that follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPageStyling,
    ::testing::Values(
        StylingCase{"a player page (float refused as the browser does)",
                    true,
                    {"header", "footer", "container", "container_wrapper"},
                    {"position=float"},
                    Concat({kPageGroup,
                            kPageGroup,
                            {"#header.style.display=none", "#footer.style.display=none",
                             "#container_wrapper.style.width=100%", "#container_wrapper.style.height=100%",
                             "#container_wrapper.style.background=",
                             "#container_wrapper.style.backgroundcolor=#000000",
                             "#container_wrapper.style.margin=0px", "body.style.height=100%",
                             "body.style.background="}}),
                    {300, 150, 10},
                    true,
                    true},
        StylingCase{
            "the player script made no wrapper: page settings still apply",
            true,
            {"container"},
            {},
            Concat({kPageGroup,
                    kPageGroup,
                    {"#container.style.position=float", "body.style.height=100%", "body.style.background="}}),
            {300, 150, 10},
            true,
            true},
        StylingCase{"no page at all (the tick after start)", false, {}, {}, {}, {300, 10}, false, false},
        StylingCase{"a refused page setting ends only its group",
                    true,
                    {},
                    {"overflowX=hidden"},
                    {"body.style.borderstyle=none", "document.bgColor=#000000", "body.style.borderstyle=none",
                     "document.bgColor=#000000", "body.style.height=100%", "body.style.background="},
                    {300, 10},
                    false,
                    false}));

// A road cancelled during one of the styling waits stops there: the
// cancellation is no document failure for a guard to swallow, and the page
// is touched no more.
TEST(PlayerPageStylingCancel, ACancelledWaitEndsTheStylingThere) {
  // Cancels at each of the two named waits in turn. Four recorded calls mean one group ran before
  // the first wait; eight mean the second group also ran before the second wait.
  for (const unsigned cancelledAt : {kStylingFirstWaitMs, kStylingSecondWaitMs}) {
    RecordingDocument doc;
    doc.elements = {"header"};
    std::vector<unsigned> waits;
    auto styling = StylePlayerPage(doc, [&](unsigned ms) -> Task<> {
      waits.push_back(ms);
      if (ms == cancelledAt) throw RoadCancelled{};
      co_return;
    });
    EXPECT_THROW(styling.RunNow(), RoadCancelled) << cancelledAt;
    EXPECT_EQ(waits.back(), cancelledAt);
    const size_t groups = cancelledAt == kStylingFirstWaitMs ? 1 : 2;
    EXPECT_EQ(doc.calls.size(), 4 * groups) << "nothing after the cancelled wait";
  }
}

// The document of a cancelled road refuses the call before it reaches the
// page, and a call the page answered after the cancel is not passed on.
TEST(CancellableDocumentTest, StopsBeforeAndAfterEveryCall) {
  RecordingDocument page;
  CancelSource road;
  // Wraps the recording page with the road's token. This first call passes because the road is
  // still open.
  CancellableDocument doc(page, road.Token());
  doc.SetBodyStyle("overflowX", "hidden").RunNow();
  EXPECT_EQ(page.calls, (std::vector<std::string>{"body.style.overflowX=hidden"}));
  road.Cancel();
  EXPECT_THROW(doc.SetBodyStyle("overflowY", "hidden").RunNow(), RoadCancelled);
  EXPECT_EQ(page.calls.size(), 1u);

  // Cancelled while the page was answering: the page did the work, the road
  // hears RoadCancelled instead of the value.
  CancelSource later;
  // A page whose BodyText cancels the road in the middle of the call, to test the check made after
  // the page has answered.
  struct CancelOnCall : RecordingDocument {
    CancelSource* source = nullptr;
    Task<std::string> BodyText() override {
      source->Cancel();
      co_return "text";
    }
  } cancelling;
  cancelling.source = &later;
  CancellableDocument lateDoc(cancelling, later.Token());
  EXPECT_THROW(lateDoc.BodyText().RunNow(), RoadCancelled);
}

}  // namespace
}  // namespace flickvane
