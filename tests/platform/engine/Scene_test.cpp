// Object lifecycle: hook order, removal at the end of the frame, tags, templates, scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/engine/Engine.h"
#include "support/GameFixture.h"

using namespace astro;

namespace {

// Shared by every Traced object, so one vector holds the hooks of several objects in the order
// they ran. A test points it at a local vector and sets it back to null before that vector goes
// out of scope, because the fixture and its scene outlive the test body.
std::vector<std::string>* g_trace = nullptr;

class Traced : public Behaviour {
 public:
  explicit Traced(std::string id) : id_(std::move(id)) {}
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  void note(const char* hook) {
    // Id "a" and hook "start" become the entry "a.start"; with no trace set the call leaves no
    // mark.
    if (g_trace) g_trace->push_back(id_ + "." + hook);
  }
  std::string id_;
};

// Leaves a repeating timer and a suspended sequence behind when its object is removed. Both work
// through this, so either one running after the removal would touch freed memory.
class Doomed : public Behaviour {
 public:
  int ticks = 0;
  bool sequenceRan = false;
  void start() override {
    invokeRepeating("Tick", 0.0f, 0.02f, [this] { ++ticks; });
    startSequence(later());
  }
  Sequence later() {
    // Half a second is far longer than one frame, so the sequence is still suspended when Remover
    // takes the object away.
    co_await seconds(0.5f);
    sequenceRan = true;
  }
  int answer() const { return 42; }
};

// Removes another object during its update, then checks it is still there this frame.
class Remover : public Behaviour {
 public:
  Handle<GameObject> target;
  bool foundAfterRemoval = false;
  int answerAfterRemoval = 0;
  void update() override {
    // Once the target is freed the handle is empty, so later frames stop here and the results of
    // the first update stay for the test to read.
    if (!target || target->destroyed()) return;
    target->destroy();
    // Searches by tag instead of following the handle, because the question is whether the scene
    // still lists an object marked for removal. Whatever carries this tag must have a Doomed: the
    // component is used unchecked below.
    GameObject* found = scene().findWithTag("alvo");
    foundAfterRemoval = found == target.get();
    answerAfterRemoval = found ? found->getComponent<Doomed>()->answer() : 0;
  }
};

// Stays across loads; a second one made by a later load removes itself.
class Unico : public Behaviour {
 public:
  // Kept by the constructor and destructor, so it tells a freed copy from one that merely left the
  // scene's lists. Being static, it carries over between tests until one resets it.
  static int alive;
  static int sawAnotherInAwake;
  void awake() override {
    int others = 0;
    for (auto* u : scene().findObjectsOfType<Unico>()) {
      // The search also returns this component itself, and a copy already marked for removal must
      // not count as a rival.
      if (u != this && !u->gameObject().destroyed()) ++others;
    }
    if (others > 0) {
      ++sawAnotherInAwake;
      gameObject().destroy();
      // Returns before keepAcrossLoads, or the copy that is going away would be marked as kept
      // too.
      return;
    }
    engine().keepAcrossLoads(gameObject());
  }
  Unico() { ++alive; }
  ~Unico() override { --alive; }
};
int Unico::alive = 0;
int Unico::sawAnotherInAwake = 0;

// Counts its fixed steps.
class Stepper : public Behaviour {
 public:
  int steps = 0;
  int updates = 0;
  void fixedUpdate() override { ++steps; }
  void update() override { ++updates; }
};

// Counts the game steps that see a press of Jump go down.
class JumpWatcher : public Behaviour {
 public:
  int downs = 0;
  void update() override { downs += engine().input().getButtonDown("Jump") ? 1 : 0; }
};

// Each copy makes one more in its start(): a chain that never settles.
class Endless : public Behaviour {
 public:
  // The new object's start() falls due while starts are still being run, so each settling pass
  // finds one more to do.
  void start() override { scene().createObject("endless").addComponent<Endless>(); }
};

}  // namespace

class SceneLifecycle : public astro::test::GameTest {};

TEST_F(SceneLifecycle, oneLongFrameCatchesUpNoMoreThanTheCappedGameStepsAndDropsTheRest) {
  Stepper* s = nullptr;
  // The scene owns the component; the pointer is good until the next load.
  game.loadScene("t", [&](Scene& scene) { s = &scene.createObject("s").addComponent<Stepper>(); });
  game.stepFrames(1, 2.0f);  // 120 game steps' worth of time in one frame
  EXPECT_EQ(s->updates, Time::kMaxStepsPerFrame);
  // Eight game steps of 1/60 s make about 0.133 s, which holds six whole physics steps (0.12 s)
  // but not a seventh (0.14 s).
  EXPECT_EQ(s->steps, 6) << "the physics of 8 game steps: 6 steps of 0.02 s";
  // The backlog is gone: the next ordinary frames step as a fresh clock would.
  s->updates = 0;
  game.stepFrames(3, 1.0f / 60.0f);
  EXPECT_EQ(s->updates, 3);
}

TEST_F(SceneLifecycle, startsThatNeverSettleStopAtTheLimitWithAnErrorAndGoOnNextFrame) {
  game.loadScene("t", [&](Scene& scene) { scene.createObject("endless").addComponent<Endless>(); });
  game.stepFrames(1);
  const std::string line = "SETTLE LIMIT: start did not settle in 16 passes; the rest waits";
  EXPECT_EQ(game.log().count(line), 1);
  const size_t afterOne = game.scene().objects().size();
  // One object from the scene builder plus one for each of the 16 passes makes 17.
  EXPECT_EQ(afterOne, 17u) << "the first copy and one per pass";
  game.stepFrames(1);
  // The start left waiting is taken up again in the next frame, which runs into the same limit and
  // logs a second line.
  EXPECT_GT(game.scene().objects().size(), afterOne);
  EXPECT_EQ(game.log().count(line), 2);
}

TEST_F(SceneLifecycle, hooksRunInFrameOrderAndStartComesBeforeTheFirstFrame) {
  std::vector<std::string> trace;
  g_trace = &trace;
  game.loadScene("t", [&](Scene& s) {
    auto& a = s.createObject("a");
    a.addComponent<Traced>("a");
    auto& b = s.createObject("b", &a);
    b.addComponent<Traced>("b");
    // Nothing awakes until the scene is complete.
    EXPECT_TRUE(trace.empty());
  });
  // Both awakes have run by the time loadScene returns, with no frame stepped, and the parent
  // comes before the child.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.awake", "b.awake"}));
  trace.clear();
  game.stepFrames(2);  // 1/60 s each: the first frame has no fixed step, the second has one
  // Both starts come before any update. The clock reads about 0.017 s after the first frame and
  // 0.033 s after the second, so it passes 0.02 s once, and that fixed step runs ahead of the
  // second frame's updates.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.lateUpdate",
                                             "b.lateUpdate", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
                                             "a.lateUpdate", "b.lateUpdate"}));
  // The trace vector dies with this body while the scene lives on, so a later hook must not find
  // the pointer still set.
  g_trace = nullptr;
}

TEST_F(SceneLifecycle, fixedStepRunsEveryTwoHundredthsOfScaledTime) {
  std::vector<std::string> trace;
  g_trace = &trace;
  game.loadScene("t", [&](Scene& s) { s.createObject("a").addComponent<Traced>("a"); });
  game.stepSeconds(1.0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "a.fixedUpdate"), 50);
  // One second in steps of 0.02 s gave 50 calls; with the scale at zero the same second adds no
  // scaled time and so no step.
  game.setTimeScale(0);
  trace.clear();
  game.stepSeconds(1.0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "a.fixedUpdate"), 0);
  g_trace = nullptr;
}

TEST_F(SceneLifecycle, removedObjectStaysFindableUntilTheEndOfTheFrameAndItsSequencesAndTimersDie) {
  Doomed* doomed = nullptr;
  Remover* remover = nullptr;
  game.loadScene("t", [&](Scene& s) {
    auto& alvo = s.createObject("alvo");
    alvo.tag = "alvo";
    doomed = &alvo.addComponent<Doomed>();
    remover = &s.createObject("remover").addComponent<Remover>();
    remover->target = &alvo;
  });
  // Taken while the component is alive. After the frame the raw pointer dangles, so from there on
  // the handle alone may be asked.
  Handle<Doomed> watch(doomed);
  game.stepFrames(1);
  EXPECT_TRUE(remover->foundAfterRemoval);
  EXPECT_EQ(remover->answerAfterRemoval, 42);
  EXPECT_FALSE(watch);
  EXPECT_EQ(game.scene().findWithTag("alvo"), nullptr);
  game.stepSeconds(1.0);  // nothing left to tick: a freed sequence or timer would crash here
  // The remover is the one object left.
  EXPECT_EQ(game.scene().objects().size(), 1u);
}

TEST_F(SceneLifecycle, removingAParentRemovesItsChildrenAndDelayedRemovalWaitsScaledTime) {
  GameObject* parent = nullptr;
  game.loadScene("t", [&](Scene& s) {
    parent = &s.createObject("pai");
    s.createObject("filho", parent).tag = "filho";
  });
  // The wait counts scaled time: 1.9 s pass, 5 s at scale zero add nothing, and 0.2 s more make
  // 2.1 s, just past the 2 s asked for. The child goes with its parent.
  parent->destroy(2.0f);
  game.stepSeconds(1.9);
  EXPECT_NE(game.scene().findWithTag("filho"), nullptr);
  game.setTimeScale(0);
  game.stepSeconds(5);
  EXPECT_NE(game.scene().findWithTag("filho"), nullptr);
  game.setTimeScale(1);
  game.stepSeconds(0.2);
  EXPECT_TRUE(game.scene().objects().empty());
}

TEST_F(SceneLifecycle, findByTagSeesOnlyActiveObjects) {
  GameObject* hidden = nullptr;
  game.loadScene("t", [&](Scene& s) {
    auto& panel = s.createObject("panel");
    hidden = &s.createObject("estrela", &panel);
    hidden->tag = "star";
    // Switches off the parent alone. The child's own flag is untouched, yet the tag search must
    // pass it over until the parent is active again.
    panel.setActive(false);
  });
  EXPECT_EQ(game.scene().findWithTag("star"), nullptr);
  hidden->transform().parent()->gameObject().setActive(true);
  EXPECT_EQ(game.scene().findWithTag("star"), hidden);
}

TEST_F(SceneLifecycle, templateCopiesAreCompleteBeforeTheyAwake) {
  struct Parte : Behaviour {
    bool sawSibling = false;
    // The template adds this component before it creates "arma", so the lookup succeeds only if
    // awake() waits until the whole template function has run.
    void awake() override { sawSibling = gameObject().transform().find("arma") != nullptr; }
  };
  Prefab prefab{"astronauta", [](GameObject& o) {
                  o.tag = "Player";
                  o.addComponent<Parte>();
                  o.scene().createObject("arma", &o).transform().setLocalPosition({0.5f, 0, 0});
                }};
  game.loadScene("t", [](Scene&) {});
  GameObject& copy = game.scene().instantiate(prefab, {3, 1, 0});
  EXPECT_TRUE(copy.getComponent<Parte>()->sawSibling);
  // The child's local offset of 0.5 on top of the copy's x of 3 gives 3.5.
  EXPECT_EQ(copy.transform().find("arma")->position(), glm::vec3(3.5f, 1, 0));
  GameObject& second = game.scene().instantiate(prefab, {-1, 0, 0});
  EXPECT_NE(&copy, &second);
  EXPECT_EQ(game.scene().findAllWithTag("Player").size(), 2u);
}

TEST_F(SceneLifecycle, loadingASceneReplacesEverythingButTheKeptObjectAndASecondCopyRemovesItself) {
  // The counters are static, so an earlier test could have left them at other values.
  Unico::alive = 0;
  Unico::sawAnotherInAwake = 0;
  std::vector<std::string> trace;
  g_trace = &trace;
  auto menu = [](Scene& s) {
    s.createObject("musica").addComponent<Unico>();
    s.createObject("menu").addComponent<Traced>("menu");
  };
  game.engine().registerScene("MainMenu", menu);
  game.engine().registerScene("Fases", [](Scene& s) { s.createObject("fases").addComponent<Traced>("fases"); });
  // Loads at once, unlike loadScene below, which waits for the end of the frame.
  game.engine().loadSceneNow("MainMenu");
  game.stepFrames(2);
  game.engine().loadScene("Fases");
  EXPECT_EQ(game.scene().name(), "MainMenu");  // not before the end of the frame
  game.stepFrames(1);
  EXPECT_EQ(game.scene().name(), "Fases");
  auto destroyed = std::find(trace.begin(), trace.end(), "menu.onDestroy");
  auto awoken = std::find(trace.begin(), trace.end(), "fases.awake");
  ASSERT_NE(destroyed, trace.end());
  EXPECT_LT(destroyed, awoken);
  EXPECT_EQ(game.scene().findByName("menu"), nullptr);
  EXPECT_NE(game.scene().findByName("musica"), nullptr);

  game.engine().loadScene("MainMenu");
  // The first frame ends with the load, where the new "musica" awakes, finds the kept one and asks
  // for its own removal; the second frame gives that removal an end of frame to happen in.
  game.stepFrames(2);
  EXPECT_EQ(Unico::sawAnotherInAwake, 1);
  // Counts live C++ objects, so it shows that the second copy was really freed and not just hidden
  // from searches.
  EXPECT_EQ(Unico::alive, 1);
  EXPECT_EQ(game.scene().findObjectsOfType<Unico>().size(), 1u);
  g_trace = nullptr;
}

TEST_F(SceneLifecycle, handsWorkFromAnotherThreadToTheFrameLoop) {
  game.loadScene("t", [](Scene&) {});
  std::thread::id ranOn;
  std::thread worker([&] { game.engine().postToMainThread([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes sure the work is queued before the frame runs. A default thread id equals
  // no running thread, so the check below also fails if the work never ran.
  worker.join();
  game.stepFrames(1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(SceneLifecycle, aTapBetweenTwoGameStepsActsOnceAtTheNextStepAtAnyDisplayRate) {
  for (int fps : {30, 60, 75, 144, 240}) {
    SCOPED_TRACE(fps);
    JumpWatcher* w = nullptr;
    // Each rate gets a fresh scene and so a count from zero; the watcher of the previous round
    // went with its scene.
    game.loadScene("t", [&](Scene& scene) { w = &scene.createObject("w").addComponent<JumpWatcher>(); });
    game.stepFrames(2, 1.0f / static_cast<float>(fps));
    for (int tap = 0; tap < 10; ++tap) {
      // Between two frames, as a key event comes in a window; five frames hold a step at any rate.
      game.engine().input().pressButton(Input::Source::Device, "Jump");
      // At 240 frames a second five frames last about 0.021 s, enough for one step of 1/60 s. At
      // 30 a single frame holds two steps, and the press must show in just one of them.
      game.stepFrames(5, 1.0f / static_cast<float>(fps));
    }
    EXPECT_EQ(w->downs, 10);
  }
}
