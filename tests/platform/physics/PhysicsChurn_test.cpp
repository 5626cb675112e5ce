// A busy scene whose contact calls keep changing it (removals, switching off, hiding,
// re-parenting, trigger and body-type changes): calls stay paired and nothing dangles.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <tuple>

#include "PhysicsTestKit.h"
#include "support/GameFixture.h"

using namespace astro;
using namespace astro::test;

namespace {

// Runs a crowded physics scene in which contact calls themselves change objects, and checks that
// enters and exits still match. Each Meddler writes its calls into one shared Ledger and then
// makes a random change, while Stagehand revives what was switched off and spawns more actors.
// playChurn runs this from a seed, unloads the scene and returns the ledger for the tests to
// judge. One random generator serves all the behaviours, so a change in call order also changes
// what happens afterwards.
struct Ledger {
  // (receiver, own collider, other collider) -> open solid contacts; (receiver, other) -> open areas
  std::map<std::tuple<std::string, std::string, std::string>, int> solid;
  // A count, not a flag: a trigger call does not say which of the receiver's colliders touched, so
  // a receiver with two colliders may enter the same area twice.
  std::map<std::pair<std::string, std::string>, int> areas;
  // Counts enters on a contact already open and exits from one that is not.
  int faults = 0;
  // Enters are counted inside meddle and exits in their own handlers, so each call counts once.
  int calls = 0;
  std::vector<std::string> trace;  ///< every call, in order
};

class Meddler : public Behaviour {
 public:
  Ledger* ledger = nullptr;
  std::mt19937* rng = nullptr;

  void onCollisionEnter(const Collision2D& c) override {
    note("enter", c.collider->gameObject());
    int& open = ledger->solid[{gameObject().name, c.ownCollider->gameObject().name, c.collider->gameObject().name}];
    if (open != 0) ++ledger->faults;
    // Written before meddle, whose changes may lead to onDisable and so erase ledger entries. The
    // reference must not be used after that call.
    open = 1;
    meddle(c.gameObject);
  }
  void onCollisionExit(const Collision2D& c) override {
    note("exit", c.collider->gameObject());
    int& open = ledger->solid[{gameObject().name, c.ownCollider->gameObject().name, c.collider->gameObject().name}];
    // A contact never entered has no entry, and the lookup creates it as 0, so a stray exit is
    // counted as a fault too.
    if (open != 1) ++ledger->faults;
    open = 0;
    ++ledger->calls;
  }
  void onTriggerEnter(Collider2D& other) override {
    note("triggerEnter", other.gameObject());
    ++ledger->areas[{gameObject().name, other.gameObject().name}];
    meddle(&other.gameObject());
  }
  void onTriggerExit(Collider2D& other) override {
    note("triggerExit", other.gameObject());
    if (--ledger->areas[{gameObject().name, other.gameObject().name}] < 0) ++ledger->faults;
    ++ledger->calls;
  }

  // A behaviour that is off hears nothing, not even the exits of its contacts.
  void onDisable() override {
    // Left in place, these entries would still read as open, and the first enter after switching
    // back on would be counted as a fault.
    std::erase_if(ledger->solid, [&](const auto& e) { return std::get<0>(e.first) == gameObject().name; });
    std::erase_if(ledger->areas, [&](const auto& e) { return e.first.first == gameObject().name; });
  }

 private:
  void note(const char* kind, const GameObject& other) {
    // Gives lines such as "42 ator3 enter chao". They hold names and frame numbers but no
    // addresses, so two runs can be compared as text.
    ledger->trace.push_back(std::to_string(time().frameCount) + " " + gameObject().name + " " + kind + " " +
                            other.name);
  }
  void meddle(GameObject* other) {
    ++ledger->calls;
    // Ten equal chances: 0 to 6 each make their move, and 7 to 9 leave the scene alone.
    std::uniform_int_distribution<int> pick(0, 9);
    auto* own = gameObject().getComponent<Collider2D>();
    auto* body = gameObject().getComponent<Rigidbody2D>();
    switch (pick(*rng)) {
      case 0:
        // The floor is spared here and in the other moves aimed at the other object, so the actors
        // keep something to land on.
        if (other && other->name != "chao") other->destroy();
        break;
      case 1:
        if (own) own->setEnabled(!own->enabled());
        break;
      case 2:
        if (other && other->name != "chao") other->setActive(false);
        break;
      case 3:
        // Refuses a parent that is already below this object, which would close a loop in the
        // hierarchy. In that case, or when the other object is the floor, the object is detached
        // instead.
        if (other && other->name != "chao" && !other->transform().isChildOf(transform())) {
          transform().setParent(&other->transform(), true);
        } else {
          transform().setParent(nullptr, true);
        }
        break;
      case 4:
        if (own) own->setTrigger(!own->isTrigger());
        break;
      case 5:
        if (body)
          body->setBodyType(body->bodyType() == BodyType2D::Dynamic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
        break;
      case 6:
        // The result is dropped; the point is to make a query from inside a contact call.
        scene().system<PhysicsWorld>().raycast(transform().position2D(), {0.0f, -1.0f}, 3.0f);
        break;
      default:
        break;
    }
  }
};

// Brings hidden and switched-off things back now and then, and adds newcomers.
class Stagehand : public Behaviour {
 public:
  Ledger* ledger = nullptr;
  std::mt19937* rng = nullptr;
  int made = 0;
  void update() override {
    std::uniform_real_distribution<float> x(-8.0f, 8.0f);
    for (GameObject* o : scene().findAllWithTag("ator")) {
      // The generator is drawn from only for colliders that are off, because the && stops earlier
      // for the rest. Each has a 1 in 30 chance per frame of coming back.
      if (auto* c = o->getComponent<Collider2D>(); c && !c->enabled() && (*rng)() % 30 == 0) c->setEnabled(true);
    }
    for (const auto& o : scene().objects()) {
      if (o->tag == "ator" && !o->activeSelf() && (*rng)() % 30 == 0) o->setActive(true);
    }
    // One newcomer every tenth frame until 80 have been made, so destroyed actors are replaced
    // without end to the crowd's growth being lost.
    if (time().frameCount % 10 == 0 && made < 80) spawn(x(*rng));
  }
  void spawn(float at) {
    GameObject& o = makeBody(scene(), "ator" + std::to_string(made), {at, 6.0f});
    o.tag = "ator";
    // Shapes take turns by number: ator0 is a box, ator1 a capsule, ator2 a trigger circle, ator3
    // a circle with a foot, and ator4 a box again.
    switch (made % 4) {
      case 0:
        o.addComponent<BoxCollider2D>(glm::vec2(0.8f, 1.5f));
        break;
      case 1:
        o.addComponent<CapsuleCollider2D>();
        break;
      case 2:
        o.addComponent<CircleCollider2D>(0.4f).setTrigger(true);
        break;
      default: {
        o.addComponent<CircleCollider2D>(0.3f);
        // The foot is a second collider under the same body, with its own object name, which is
        // why solid contacts are keyed by own collider as well as by receiver.
        GameObject& child = scene().createObject("ator" + std::to_string(made) + "pe", &o);
        child.addComponent<BoxCollider2D>(glm::vec2(0.5f, 0.2f)).setOffset({0.0f, -0.4f});
        break;
      }
    }
    auto& m = o.addComponent<Meddler>();
    m.ledger = ledger;
    m.rng = rng;
    ++made;
  }
};

Ledger playChurn(unsigned seed) {
  // Ledger and generator are declared before the game and so are destroyed after it; the
  // behaviours keep plain pointers to both.
  Ledger ledger;
  std::mt19937 rng(seed);
  TestGame game;
  Scene& s = game.scene();
  // Shifted to span x = -15 to 15, wider than the -8 to 8 in which actors appear.
  makeTileFloor(s, 30, 0.0f).transform().setPosition({-15.0f, 0.0f, 0.0f});
  GameObject& zone = makeThing(s, "zona", {0.0f, 1.0f});
  zone.addComponent<BoxCollider2D>(glm::vec2(6.0f, 2.0f)).setTrigger(true);
  auto& zoneMeddler = zone.addComponent<Meddler>();
  zoneMeddler.ledger = &ledger;
  zoneMeddler.rng = &rng;
  auto& hand = s.createObject("contrarregra").addComponent<Stagehand>();
  hand.ledger = &ledger;
  hand.rng = &rng;
  game.stepSeconds(15.0);
  game.engine().registerScene("vazia", [](Scene&) {});
  // Replaces the scene while contacts may still be open, so calls made during teardown reach the
  // ledger as well.
  game.engine().loadSceneNow("vazia");
  game.stepFrames(2);
  return ledger;
}

TEST(PhysicsChurn, callsStayPairedWhileContactCallsKeepChangingTheScene) {
  for (unsigned seed : {7u, 13u, 55u, 101u}) {
    SCOPED_TRACE(seed);
    Ledger ledger = playChurn(seed);
    // Guards against a pass in which hardly anything touched and no fault could have shown.
    EXPECT_GT(ledger.calls, 100);
    EXPECT_EQ(ledger.faults, 0);
  }
}

TEST(PhysicsChurn, theSameSceneMakesTheSameCallsInTheSameOrder) {
  // Objects sit at other addresses on the second run; nothing may depend on them.
  Ledger first = playChurn(21);
  // Kept alive through the second run, so its allocations fall in different places from those of
  // the first.
  std::vector<std::unique_ptr<int>> shuffleTheHeap;
  for (int i = 0; i < 100; ++i) shuffleTheHeap.push_back(std::make_unique<int>(i));
  Ledger second = playChurn(21);
  EXPECT_GT(first.trace.size(), 100u);
  EXPECT_EQ(first.trace, second.trace);
}

TEST(PhysicsChurn, aBodyPutOnAPlatformAlreadyMarkedForRemovalGoesWithIt) {
  TestGame game;
  Scene& s = game.scene();
  GameObject& platform = makeThing(s, "plataforma", {0.0f, 0.0f});
  platform.addComponent<BoxCollider2D>(glm::vec2(4.0f, 0.5f));
  GameObject& rider = makeBody(s, "astronauta", {0.0f, 1.0f});
  rider.addComponent<BoxCollider2D>();
  Handle<GameObject> kept = rider.handle();
  game.stepFrames(2);
  platform.destroy();
  // The platform is already marked but still there until the frame runs, so the rider joins a
  // parent that is about to go.
  rider.transform().setParent(&platform.transform(), true);
  game.stepFrames(1);
  EXPECT_FALSE(kept);
  EXPECT_EQ(s.objects().size(), 0u);
  // Steps on after both are gone, so that physics runs without the removed body and collider.
  game.stepFrames(2);
}

}  // namespace
