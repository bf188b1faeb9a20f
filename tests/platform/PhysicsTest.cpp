/*
 * Checks the physics: moving bodies, contact hooks, queries, layers and taps. The tests place
 * objects with colliders and bodies through PhysicsFixture, whose Listener components log the
 * hooks they receive. A step moves the bodies and gathers contacts, and dispatchContacts
 * afterwards calls the hooks, so the two belong together in that order. Queries and taps are asked
 * directly between steps. Where a test moves a parent or changes its scale outside a frame and
 * then asks at once, it first calls transformsMayHaveMoved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

using namespace bh;

namespace {

// Seconds per physics step. The expected distances and speeds follow from it: a ball at 10 units a
// second moves 0.2 per step.
constexpr float kStep = 0.02f;

// Writes every contact and tap it hears as "self event other".
struct Listener : Component {
  std::vector<std::string>* log = nullptr;
  // Each side of a contact logs its own line, so one touch between two listening objects gives two
  // lines.
  void note(const char* what, const Collider& other) {
    log->push_back(gameObject()->name + " " + what + " " + other.gameObject()->name);
  }
  void onTriggerEnter(Collider& other) override { note("trigger", other); }
  void onCollisionEnter(Collider& other) override { note("collision", other); }
  void onTap() override { log->push_back(gameObject()->name + " tap"); }
};

struct PhysicsFixture : ::testing::Test {
  Engine engine = makeEngine();
  // A reference into the engine, which therefore has to be declared before it.
  Physics& physics = engine.physics();
  std::vector<std::string> log;

  GameObject* object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject* o = engine.createObject(name, parent);
    // Sets the world position, so the point given means the same with or without a parent. Objects
    // made here listen; those made through engine.createObject directly stay deaf unless a test
    // adds a component itself.
    o->transform.setPosition({at.x, at.y, 0});
    o->addComponent<Listener>()->log = &log;
    return o;
  }
  CircleCollider* circle(GameObject* o, float radius, bool trigger = false) {
    auto* c = o->addComponent<CircleCollider>();
    c->setRadius(radius);
    c->setTrigger(trigger);
    return c;
  }
  BoxCollider* box(GameObject* o, Vec2 size, bool trigger = false) {
    auto* c = o->addComponent<BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    return c;
  }
  // Without a gravity scale the body flies in a straight line, which keeps the expected positions
  // simple.
  RigidBody* body(GameObject* o, BodyType type, float gravity = 0) {
    auto* b = o->addComponent<RigidBody>();
    b->setBodyType(type);
    b->setGravityScale(gravity);
    return b;
  }
  // A dynamic ball without gravity moving at v.
  RigidBody* shot(GameObject* o, Vec2 v, float radius = 0.4f) {
    circle(o, radius);
    RigidBody* b = body(o, BodyType::Dynamic);
    // A fast ball can cover more than a wall's width in one step, for example 1.2 units at speed
    // 60 against a wall 0.2 thick. Bullet mode makes the contact count on the way and not only at
    // the step's end.
    b->setBullet(true);
    b->setVelocity(v);
    return b;
  }
  // Dispatches after every single step, so hooks see the state of the step that caused them. Runs
  // no engine frame: update hooks and pending destructions do not happen here.
  void stepPhysics(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      physics.step(kStep);
      physics.dispatchContacts();
    }
  }
  bool heard(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // Keeps the order of the query's result, so tests of the ordering can compare directly.
  static std::vector<std::string> names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name);
    return out;
  }
};

}  // namespace

TEST_F(PhysicsFixture, dynamicBodyFallsAndWritesItsPositionBack) {
  GameObject* ball = object("ball", {0, 10});
  circle(ball, 0.5f);
  RigidBody* rb = body(ball, BodyType::Dynamic, 1);
  GameObject* floor = object("floor", {0, 0});
  box(floor, {20, 1});

  stepPhysics(1);
  // One step from rest gives -9.81 * 0.02 = -0.1962, and the same step already moves the ball by
  // its new speed.
  EXPECT_FLOAT_EQ(rb->velocity().y, -9.81f * kStep);
  EXPECT_LT(ball->transform.position().y, 10.0f);
  // Three seconds, while the fall of 9 units takes about 1.4, so the ball has time to settle at
  // 0.5 + its radius 0.5 = 1.
  stepPhysics(150);
  EXPECT_NEAR(ball->transform.position().y, 1.0f, 0.05f) << "rests on the floor's top at 0.5";
  EXPECT_FLOAT_EQ(ball->transform.rotation(), 0) << "bodies do not spin";
  // Which side is told first is left open, hence the sort. Two lines in all also show that a
  // lasting contact is reported only when it begins.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"ball collision floor", "floor collision ball"}));
}

TEST_F(PhysicsFixture, contactsAreDispatchedAfterTheStepToBothSides) {
  GameObject* ball = object("ball", {0, 0});
  shot(ball, {10, 0});
  // The ball's edge starts at 0.4 and moves 0.2 per step. It passes the sensor's edge at 0.45 in
  // the first step and reaches the wall's face at 0.9 in the third.
  GameObject* sensor = object("sensor", {0.5f, 0});
  circle(sensor, 0.05f, true);
  GameObject* wall = object("wall", {1, 0});
  box(wall, {0.2f, 4});

  std::vector<std::vector<std::string>> perStep;
  for (int i = 0; i < 5; ++i) {
    // Step and dispatch are called separately here so that the log can be looked at between them.
    physics.step(kStep);
    ASSERT_TRUE(log.empty()) << "no hook runs inside a step";
    physics.dispatchContacts();
    std::sort(log.begin(), log.end());
    perStep.push_back(log);
    log.clear();
  }
  // A sensor overlap begins in the step after the one that made it; a bullet's solid
  // contact in the step where it happens.
  using Lines = std::vector<std::string>;
  EXPECT_EQ(perStep, (std::vector<Lines>{{},
                                         {"ball trigger sensor", "sensor trigger ball"},
                                         {"ball collision wall", "wall collision ball"},
                                         {},
                                         {}}));
}

// Comes to rest on its first contact and snaps into place, as a shot does, noting what
// it finds: its body's type and whether a query sees it at the snap point.
struct Stopper : Component {
  std::vector<std::string>* log = nullptr;
  bool destroySelf = false;
  void onCollisionEnter(Collider& other) override {
    auto* rb = gameObject()->getComponent<RigidBody>();
    // Asked before this call moves the ball, so it can find something only if an earlier call has
    // already moved it there. It also shows that a query inside a handler sees such a move without
    // being told of it.
    bool snapped = !engine().physics().overlapPoint({5, 5}).empty();
    log->push_back(other.gameObject()->name + (rb->bodyType() == BodyType::Dynamic ? " flying" : " resting") +
                   (snapped ? " snapped" : ""));
    // Turning static also clears the velocity, which the test checks after the steps.
    rb->setBodyType(BodyType::Static);
    transform().setPosition({5, 5, 0});
    if (destroySelf) engine().destroy(gameObject());
  }
};

TEST_F(PhysicsFixture, handlersSeeTheStateLeftByEarlierHandlers) {
  for (bool destroy : {false, true}) {
    log.clear();
    GameObject* ball = engine.createObject("ball");
    auto* stopper = ball->addComponent<Stopper>();
    stopper->log = &log;
    stopper->destroySelf = destroy;
    // The ball flies up the middle between two boxes placed symmetrically, whose inner edges lie
    // at x -0.2 and 0.2. With a radius of 0.4 it meets both lower corners at the same moment.
    RigidBody* rb = shot(ball, {0, 20});
    GameObject* left = object("left", {-0.45f, 1});
    GameObject* right = object("right", {0.45f, 1});
    box(left, {0.5f, 0.5f});
    box(right, {0.5f, 0.5f});
    stepPhysics(3);
    // Both balls are met in the same step.
    std::vector<std::string> stops, boxes;
    // The log mixes two kinds of lines: "left collision ball" from a box's Listener and "left
    // flying" from the Stopper. The first kind is cut down to the box's name, the second kept
    // whole.
    for (const std::string& line : log) {
      bool fromBox = line.find(" collision ball") != std::string::npos;
      (fromBox ? boxes : stops).push_back(line.substr(0, line.find(' ')) + (fromBox ? "" : line.substr(line.find(' '))));
    }
    if (destroy) {
      ASSERT_EQ(stops.size(), 1u) << "the second pair is skipped: its ball is being destroyed";
      EXPECT_EQ(stops[0].substr(stops[0].find(' ')), " flying");
      // The box of the first pair may or may not have been told, depending on which side came
      // first, so the loop accepts an empty list. It does not accept the other box.
      for (const std::string& b : boxes) EXPECT_EQ(b, stops[0].substr(0, stops[0].find(' ')));
    } else {
      ASSERT_EQ(stops.size(), 2u);
      EXPECT_EQ(stops[0].substr(stops[0].find(' ')), " flying");
      EXPECT_EQ(stops[1].substr(stops[1].find(' ')), " resting snapped")
          << "the second handler sees the first's changes, its queries too";
      // Four letters are enough to tell "left" from "right": the two stops must name different
      // boxes.
      EXPECT_NE(stops[0].substr(0, 4), stops[1].substr(0, 4));
      std::sort(boxes.begin(), boxes.end());
      EXPECT_EQ(boxes, (std::vector<std::string>{"left", "right"})) << "both sides are told";
    }
    EXPECT_EQ(rb->bodyType(), BodyType::Static);
    EXPECT_EQ(rb->velocity(), Vec2{});
    for (GameObject* o : {ball, left, right}) engine.destroy(o);
    // A frame of no length carries out the destruction, so the second round starts with an empty
    // world.
    engine.frame(0);
  }
}

TEST_F(PhysicsFixture, triggerFlagAndEnabledFlagChangeWhatTouches) {
  GameObject* wall = object("wall", {1, 0});
  BoxCollider* wallBox = box(wall, {0.2f, 4}, true);
  GameObject* ball = object("ball", {0, 0});
  RigidBody* rb = shot(ball, {10, 0});
  stepPhysics(10);
  // Ten steps of 0.2 take a free ball to x 2. A solid wall with its face at 0.9 would stop the
  // centre near 0.5, so 1.5 separates the two outcomes clearly.
  EXPECT_GT(ball->transform.position().x, 1.5f) << "a trigger pushes nothing";
  EXPECT_TRUE(heard("ball trigger wall"));
  EXPECT_TRUE(heard("wall trigger ball"));

  log.clear();
  wallBox->setTrigger(false);
  ball->transform.setPosition({0, 0, 0});
  rb->setVelocity({10, 0});
  wallBox->setEnabled(false);
  physics.transformsMayHaveMoved();
  // The ball is back at x 0 with its edge at 0.4, and the circle reaches down to x 0.5, so the
  // wall is the one collider that could be found.
  EXPECT_TRUE(physics.overlapCircle({1, 0}, 0.5f).empty()) << "a disabled collider is not found";
  stepPhysics(10);
  EXPECT_TRUE(log.empty());
  EXPECT_GT(ball->transform.position().x, 1.5f);

  // The switch to solid was made while the collider was disabled and has to hold once it is
  // enabled again.
  wallBox->setEnabled(true);
  ball->transform.setPosition({0, 0, 0});
  rb->setVelocity({10, 0});
  stepPhysics(10);
  EXPECT_LT(ball->transform.position().x, 1.0f) << "a solid wall stops it";
  EXPECT_TRUE(heard("ball collision wall"));
  // The wall is 4 high, so this point lies inside it but well away from the ball resting against
  // its side.
  EXPECT_EQ(names(physics.overlapPoint({1, 1.5f})), std::vector<std::string>{"wall"});
  wall->setActive(false);
  EXPECT_TRUE(physics.overlapPoint({1, 1.5f}).empty()) << "nor is one on an inactive object";
}

TEST_F(PhysicsFixture, overlapCircleReturnsNearestCentreFirstTiesByCreation) {
  GameObject* far = object("far", {2, 0});
  circle(far, 0.5f);
  GameObject* tieB = object("tieB", {0, -1});
  box(tieB, {0.5f, 0.5f}, true);
  GameObject* tieA = object("tieA", {0, 1});
  circle(tieA, 0.5f);
  GameObject* near = object("near", {0.2f, 0});
  circle(near, 0.1f);
  GameObject* away = object("away", {3, 3});
  circle(away, 0.5f);

  // Colliders qualify by their nearest edge but are ordered by their centre. The centres are 0.2,
  // 1, 1 and 2 away; tieB was created before tieA and so comes first. The edge of "far" is 1.5
  // away, within the radius of 1.6, while "away" is out of reach.
  EXPECT_EQ(names(physics.overlapCircle({0, 0}, 1.6f)),
            (std::vector<std::string>{"near", "tieB", "tieA", "far"}));
  EXPECT_EQ(names(physics.overlapCircle({0, 0}, 0.74f)), (std::vector<std::string>{"near", "tieA"}))
      << "the box's edge is 0.75 away, the circle's 0.5";
  EXPECT_EQ(names(physics.overlapPoint({0.2f, -1.2f})), (std::vector<std::string>{"tieB"}));
  EXPECT_TRUE(physics.overlapPoint({1.0f, 1.0f}).empty());
}

// Cells of the board as content lays them out: 0.98 apart, rows 0.8484 apart, odd rows
// shifted by half a ball, circle colliders of radius 0.49, all under one container.
struct HexGrid : PhysicsFixture, ::testing::WithParamInterface<float> {
  static constexpr int kRows = 9, kCols = 11;
  GameObject* container = nullptr;

  // Names each cell "row,column", which is how the tests find cells and compare results. The board
  // and the container each add an offset, and the container adds the turn, so a query finds the
  // right cells only if it uses the full chain of transforms.
  void build() {
    GameObject* board = engine.createObject("board");
    board->transform.setPosition({0.3f, -16.3f, 0});
    container = engine.createObject("container", board);
    container->transform.localPosition = {0, 19, 0};
    container->transform.localRotation = GetParam();
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kCols; ++i) {
        GameObject* cell = engine.createObject(std::to_string(j) + "," + std::to_string(i), container);
        // The spacing puts all six neighbours at nearly the same distance: 0.98 within a row, and
        // the root of 0.49 squared plus 0.8484 squared, about 0.98, between rows.
        cell->transform.localPosition = {-5.39f + 0.98f * i + (j % 2 ? 0.49f : 0), 5.9388f - 0.8484f * j, 0};
        cell->addComponent<CircleCollider>()->setRadius(0.49f);
        cell->getComponent<CircleCollider>()->setTrigger(true);
      }
  }
  // Steps between two cells of an offset grid whose odd rows sit to the right.
  static int hexSteps(int r0, int c0, int r1, int c1) {
    // Changes offset coordinates into cube coordinates, in which the step count is the largest of
    // the three differences. Cells (4, 5) and (5, 5) become x 3, z 4 and x 3, z 5: the differences
    // are 0, -1 and 1, so they are one step apart.
    auto cube = [](int r, int c) { return std::pair<int, int>{c - (r - (r & 1)) / 2, r}; };
    auto [x0, z0] = cube(r0, c0);
    auto [x1, z1] = cube(r1, c1);
    int dx = x1 - x0, dz = z1 - z0, dy = -dx - dz;
    return std::max({std::abs(dx), std::abs(dy), std::abs(dz)});
  }
  // Works out the expected cells from row and column numbers alone, independent of any geometry.
  // Cells beyond the board's edge are left out because the loops never visit them. Sorted as text,
  // to match the sorted query result.
  std::vector<std::string> cellsWithin(int row, int col, int steps) const {
    std::vector<std::string> out;
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kCols; ++i)
        if (hexSteps(row, col, j, i) <= steps) out.push_back(std::to_string(j) + "," + std::to_string(i));
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_P(HexGrid, neighbourQueriesFindExactlyTheAdjacentCells) {
  build();
  struct Case {
    float radius;
    int steps;
  };
  // A cell is found when the radius reaches its edge, its distance less 0.49. The first ring needs
  // 0.49, the nearest cells of the second about 1.21, the farthest of the second 1.47 and the
  // third ring about 2.10. So 0.5 to 0.8 find one ring and 1.7 finds two.
  const Case cases[] = {{0.5f, 1}, {0.7f, 1}, {0.73f, 1}, {0.731f, 1}, {0.8f, 1}, {1.7f, 2}};
  // Rows of both parities, because the neighbours of odd and even rows lie at different column
  // offsets.
  for (auto [row, col] : {std::pair{4, 5}, std::pair{5, 5}, std::pair{3, 2}}) {
    GameObject* centre = engine.find(std::to_string(row) + "," + std::to_string(col));
    Vec2 at = centre->transform.position().xy();
    for (const Case& c : cases) {
      std::vector<std::string> found = names(physics.overlapCircle(at, c.radius));
      // Stops the test here, as front() on an empty list is undefined.
      ASSERT_FALSE(found.empty());
      EXPECT_EQ(found.front(), centre->name) << "the cell itself is nearest";
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, cellsWithin(row, col, c.steps))
          << "radius " << c.radius << " around " << centre->name << ", turned " << GetParam();
    }
  }
}

// Turning the container changes no distance between cells, so each angle must give the same cells.
INSTANTIATE_TEST_SUITE_P(Turned, HexGrid, ::testing::Values(0.0f, 37.0f, -90.0f));

// Moves the board in update; another component queries in late update and in a sequence.
struct Scroller : Component {
  GameObject* board = nullptr;
  void update() override { board->transform.localPosition.y += 1; }
};
struct Prober : Component {
  std::vector<size_t> found;
  // Runs after every update of the frame, so it sees the board where Scroller has just put it.
  void lateUpdate() override { found.push_back(engine().physics().overlapPoint({0, 5}).size()); }
};

TEST_F(PhysicsFixture, queriesSeeTransformsMovedInEarlierPhases) {
  GameObject* board = engine.createObject("board");
  GameObject* cell = object("cell", {0, 0}, board);
  circle(cell, 0.49f, true);
  board->addComponent<Scroller>()->board = board;
  auto* prober = engine.createObject("prober")->addComponent<Prober>();
  // Nothing here tells the physics about the moves: a frame has to make sure by itself that late
  // update's queries see them.
  for (int i = 0; i < 8; ++i) engine.frame(1.0f / 60);
  // Update of frame k puts the cell at y = k; only frame 5 finds it at y 5.
  EXPECT_EQ(prober->found, (std::vector<size_t>{0, 0, 0, 0, 1, 0, 0, 0}));

  // A parent moved and turned by code carries its static child there for the bodies too.
  board->transform.localPosition = {0, 0, 0};
  board->transform.localRotation = 90;
  // Under the board's quarter turn, the local point (2, 0) lies at world (0, 2).
  cell->transform.localPosition = {2, 0, 0};
  cell->getComponent<CircleCollider>()->setTrigger(false);
  GameObject* ball = object("ball", {0, 4});
  circle(ball, 0.4f);
  body(ball, BodyType::Dynamic, 1);
  // Steps the physics alone, so Scroller's update does not run and the board stays where it was
  // put.
  stepPhysics(100);
  EXPECT_NEAR(ball->transform.position().y, 2 + 0.49f + 0.4f, 0.03f) << "rests on the cell at (0, 2)";
  EXPECT_TRUE(heard("ball collision cell"));
}

TEST_F(PhysicsFixture, staticCollidersAreSimulatedOnlyWhileAMovingBodyCanReachThem) {
  // A turned row of resting boxes, as on a board, and a shot 20 steps away from it.
  GameObject* board = engine.createObject("board");
  board->transform.localRotation = 90;
  // The positions are world positions, so despite the turned board the row runs along x from 0 to
  // 39. The boxes are square, so the quarter turn leaves their faces at 0.43 from the centre.
  for (int i = 0; i < 40; ++i) box(object("box" + std::to_string(i), {static_cast<float>(i), 0}, board), {0.86f, 0.86f});
  GameObject* ball = object("ball", {-20, 0});
  RigidBody* rb = shot(ball, {50, 0});
  stepPhysics(1);
  EXPECT_EQ(physics.collidersInWorld(), 1u) << "only the shot";
  // The circle spans x -20 to 40: the 40 boxes and the ball make 41, although only the ball is
  // being simulated.
  EXPECT_EQ(physics.overlapCircle({10, 0}, 30).size(), 41u) << "queries see every collider";

  // The shot's edge reaches the first box's skin (x -0.44) in step 20, from x -1 to 0.
  for (int step = 2; step <= 20 && log.empty(); ++step) {
    // Boxes have to join the simulation before the ball touches them, or the contact would be
    // missed. The count may therefore rise above one ahead of the hit, but must stay far below the
    // 40 boxes.
    stepPhysics(1);
    EXPECT_EQ(log.empty(), step < 20) << "step " << step;
    EXPECT_LE(physics.collidersInWorld(), 5u) << "step " << step << ": the shot and the boxes near it";
  }
  EXPECT_TRUE(heard("ball collision box0"));
  EXPECT_FALSE(heard("ball collision box1"));

  // The shot was the only moving body, so once it is static the boxes near it must leave the
  // simulation as well.
  rb->setBodyType(BodyType::Static);
  stepPhysics(1);
  EXPECT_EQ(physics.collidersInWorld(), 0u) << "nothing moves, nothing is simulated";
}

TEST_F(PhysicsFixture, dynamicBodyMovedInCodeIsTeleportedKeepingItsVelocity) {
  GameObject* ball = object("ball", {0, 0});
  RigidBody* rb = shot(ball, {1, 0});
  stepPhysics(1);
  // The jump must not be taken for motion: the next step starts from the new place and adds one
  // step at the old speed, 0.02.
  ball->transform.setPosition({5, 5, 0});
  stepPhysics(1);
  EXPECT_NEAR(ball->transform.position().x, 5 + 1 * kStep, 1e-5f);
  EXPECT_FLOAT_EQ(ball->transform.position().y, 5);
  EXPECT_FLOAT_EQ(rb->velocity().x, 1);
}

TEST_F(PhysicsFixture, layerNamesMasksAndTheCollisionMatrix) {
  EXPECT_EQ(physics.layer("Default"), 0);
  int fired = physics.layer("FiredBall");
  int falling = physics.layer("FallingBall");
  // Names get their numbers in the order they are first asked for, after Default at 0, and asking
  // again returns the same number. Layers 1 and 2 set bits 1 and 2 of a mask, which is 0b110.
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(falling, 2);
  EXPECT_EQ(physics.layer("FiredBall"), 1);
  EXPECT_EQ(physics.layerMask({"FiredBall", "FallingBall"}), 0b110u);
  // Switches off one pair only: FiredBall no longer meets itself but still meets Default.
  physics.setLayersCollide(fired, fired, false);
  EXPECT_FALSE(physics.layersCollide(fired, fired));
  EXPECT_TRUE(physics.layersCollide(fired, 0));

  GameObject* waiting = object("waiting", {1, 0});
  waiting->layer = fired;
  box(waiting, {0.8f, 0.8f});
  GameObject* ball = object("ball", {0, 0});
  ball->layer = fired;
  RigidBody* rb = shot(ball, {10, 0});
  stepPhysics(10);
  EXPECT_TRUE(log.empty()) << "balls on FiredBall pass through each other";
  EXPECT_GT(ball->transform.position().x, 1.5f);
  // The inverted mask admits every layer but FiredBall. Nothing else is near the point, as the
  // ball has flown on to about x 2.
  EXPECT_EQ(names(physics.overlapCircle({1, 0}, 0.1f, ~physics.layerMask({"FiredBall"}))),
            std::vector<std::string>{});
  EXPECT_EQ(names(physics.overlapCircle({1, 0}, 0.1f, physics.layerMask({"FiredBall"}))),
            std::vector<std::string>{"waiting"});

  // The ball comes to rest on Default: the filtering follows at once.
  ball->transform.setPosition({0, 0, 0});
  rb->setVelocity({10, 0});
  // The layer is a plain field with no setter to announce the change, so the step has to notice
  // it.
  ball->layer = 0;
  stepPhysics(10);
  EXPECT_LT(ball->transform.position().x, 1.0f);
  EXPECT_TRUE(heard("ball collision waiting"));

  // Turning a pair off stops a contact that already exists.
  log.clear();
  // The ball is still lying against the box from the steps before, at about x 0.2. Unhindered it
  // covers 2 units in ten steps and passes 1.5.
  physics.setLayersCollide(fired, 0, false);
  ball->layer = 0;
  waiting->layer = fired;
  rb->setVelocity({10, 0});
  stepPhysics(10);
  EXPECT_GT(ball->transform.position().x, 1.5f);
}

TEST_F(PhysicsFixture, segmentCastReturnsEveryHitNearestFirstUnderTheMask) {
  int falling = physics.layer("FallingBall");
  GameObject* wall = object("wall", {0, 8});
  box(wall, {10, 1});
  GameObject* cell = object("cell", {0, 3});
  circle(cell, 0.5f, true);
  GameObject* faller = object("faller", {0, 5});
  faller->layer = falling;
  circle(faller, 0.5f);
  GameObject* aside = object("aside", {3, 5});
  circle(aside, 0.5f);

  // Distances run to the surface that is entered: 3 - 0.5 = 2.5 for the cell, 4.5 for the faller
  // and 8 - 0.5 = 7.5 for the wall. "aside" stands at x 3 and is missed.
  std::vector<RaycastHit> hits = physics.segmentCastAll({0, 0}, {0, 100});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject(), cell) << "triggers are hit too";
  EXPECT_EQ(hits[1].collider->gameObject(), faller);
  EXPECT_EQ(hits[2].collider->gameObject(), wall);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 7.5f, 1e-4f);
  EXPECT_NEAR(hits[2].point.y, 7.5f, 1e-4f);
  // The normal points back towards the start of the cast, here straight down from the wall's lower
  // face.
  EXPECT_NEAR(hits[2].normal.y, -1, 1e-5f);

  hits = physics.segmentCastAll({0, 0}, {0, 100}, ~physics.layerMask({"FallingBall"}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].collider->gameObject(), wall);
  // A segment without length has no direction and hits nothing.
  EXPECT_TRUE(physics.segmentCastAll({0, 0}, {0, 0}).empty());
}

TEST_F(PhysicsFixture, forcePushChangesVelocityByForceTimesStepOverMass) {
  GameObject* ball = object("ball", {0, 0});
  circle(ball, 0.4f);
  RigidBody* rb = body(ball, BodyType::Dynamic);
  rb->setMass(2);
  ball->getComponent<CircleCollider>()->setRadius(3);  // mass never follows size
  // Stored until the next step, which gives 100 * 0.02 / 2 = 1 along x and 0.5 along y. The step
  // uses it up, so another step leaves the speed alone.
  rb->addForce({100, 50});
  EXPECT_EQ(rb->velocity(), Vec2{}) << "a force acts in the next step";
  stepPhysics(1);
  EXPECT_FLOAT_EQ(rb->velocity().x, 100 * kStep / 2);
  EXPECT_FLOAT_EQ(rb->velocity().y, 50 * kStep / 2);
  stepPhysics(1);
  EXPECT_FLOAT_EQ(rb->velocity().x, 1) << "once only";

  // An impulse divides by the mass but not by time: 4 / 2 = 2 on top of the 1 already there.
  rb->addForce({4, 0}, ForceMode::Impulse);
  EXPECT_FLOAT_EQ(rb->velocity().x, 3) << "an impulse acts at once";

  rb->setBodyType(BodyType::Static);
  // The speed of 3 was lost on turning static, and the force must neither act now nor bring any
  // speed back.
  rb->addForce({100, 0});
  stepPhysics(1);
  EXPECT_EQ(rb->velocity(), Vec2{}) << "a static body ignores forces";
}

TEST_F(PhysicsFixture, bulletMirrorsOffFrictionlessBouncyWalls) {
  // A true mirror image needs a full bounce and no friction: a weaker bounce would shrink the x
  // speed, and friction would change the y speed.
  const PhysicsMaterial bouncy{1, 0};
  for (float x : {-5.9f, 5.5f}) {
    GameObject* wall = object("wall", {x, 0});
    box(wall, {0.2f, 400})->setMaterial(bouncy);
  }
  for (Vec2 v : {Vec2{60, 20}, Vec2{-35, 55}, Vec2{12, 80}}) {
    GameObject* ball = object("ball", {-0.245f, -7.8f});
    RigidBody* rb = shot(ball, v, 0.42f);
    // The product stays positive until the x speed changes sign, so the loop ends at the first
    // bounce. The cap of 400 steps turns a ball that never bounces into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 400 && rb->velocity().x * v.x > 0; ++i) stepPhysics(1);
    EXPECT_NEAR(rb->velocity().x, -v.x, 1e-3f) << v.x << "," << v.y;
    EXPECT_NEAR(rb->velocity().y, v.y, 1e-3f);
    float x = ball->transform.position().x;
    // The limits are the walls' inner faces: -5.9 + 0.1 and 5.5 - 0.1.
    EXPECT_TRUE(x > -5.8f && x < 5.4f) << "never through the wall: " << x;
    engine.destroy(ball);
    engine.frame(0);
  }
}

TEST_F(PhysicsFixture, tapReachesTheNearestActiveListenerOnly) {
  GameObject* big = object("big", {0, 0});
  circle(big, 2, true);
  GameObject* small = object("small", {0.5f, 0});
  circle(small, 0.3f);
  // This point lies in both circles, 0.1 from the small one's centre and 0.6 from the big one's,
  // so the small one gets the tap. The next point lies in the big one alone, and the third in
  // neither.
  physics.dispatchTap({0.6f, 0});
  physics.dispatchTap({-1.5f, 0});
  physics.dispatchTap({5, 5});
  small->setActive(false);
  physics.dispatchTap({0.6f, 0});
  // A passive collider nearer the point (a grid cell, say) does not swallow the tap.
  GameObject* cell = engine.createObject("cell");
  // The cell sits exactly at the tapped point but has no listener, so the tap goes on to the big
  // circle.
  cell->transform.localPosition = {0.6f, 0, 0};
  cell->addComponent<CircleCollider>()->setTrigger(true);
  physics.dispatchTap({0.6f, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"small tap", "big tap", "big tap", "big tap"}));
}

// A board scrolls under the finger: the tap finds listeners where they are now, the
// earlier created of two equally near, and none that is being destroyed.
TEST_F(PhysicsFixture, tapSeesMovesTiesAndDestroys) {
  GameObject* board = engine.createObject("board");
  GameObject* first = object("first", {0, 0}, board);
  circle(first, 1.5f);
  GameObject* second = object("second", {2, 0}, board);
  circle(second, 1.5f);
  // Equally far from both centres, so the one created first gets the tap.
  physics.dispatchTap({1, 0});
  board->transform.setPosition({0, 3, 0});
  physics.transformsMayHaveMoved();
  // With the board moved up by 3, both circles are out of reach of this point, and the tap adds no
  // line.
  physics.dispatchTap({1, 0});
  physics.dispatchTap({0.6f, 3});
  // The object exists until the end of the frame, yet taps pass it over from now on. The second
  // circle's centre is 1.4 away, inside its radius of 1.5, and takes the tap.
  engine.destroy(first);
  physics.dispatchTap({0.6f, 3});
  EXPECT_EQ(log, (std::vector<std::string>{"first tap", "first tap", "second tap"}));
}

TEST_F(PhysicsFixture, collidersScaleWithTheirObjectAndGoWithIt) {
  GameObject* parent = engine.createObject("parent");
  parent->transform.localScale = {2, 2, 1};
  GameObject* o = object("o", {0, 0}, parent);
  // The parent's scale of 2 applies to offset and radius alike: the circle is centred at x 2 with
  // radius 1 and covers 1 to 3. At scale 1 it covers 0.5 to 1.5, which is why 2.9 drops out and
  // 1.4 stays in.
  circle(o, 0.5f)->setOffset({1, 0});
  EXPECT_EQ(names(physics.overlapPoint({2.9f, 0})), std::vector<std::string>{"o"});
  parent->transform.localScale = {1, 1, 1};
  physics.transformsMayHaveMoved();
  EXPECT_TRUE(physics.overlapPoint({2.9f, 0}).empty());
  EXPECT_EQ(names(physics.overlapPoint({1.4f, 0})), std::vector<std::string>{"o"});
  engine.destroy(o);
  EXPECT_TRUE(physics.overlapPoint({1.4f, 0}).empty()) << "an object being destroyed is not found";
  // Checked on both sides of the frame: first the object is only marked as going, then it is
  // really gone.
  engine.frame(0);
  EXPECT_TRUE(physics.overlapPoint({1.4f, 0}).empty());
}

TEST_F(PhysicsFixture, templateCopiesGetTheirBodiesWhenTheyWakeWhereTheyArePlaced) {
  ObjectTemplate cellTemplate("cell", [](Engine& e) {
    GameObject* o = e.createObject("cell");
    o->addComponent<CircleCollider>()->setRadius(0.49f);
    // The copy has not woken yet, so its collider must not be findable at the origin, where it
    // stands while being built.
    EXPECT_TRUE(e.physics().overlapPoint({0, 0}).empty()) << "no body while the copy is built";
    return o;
  });
  GameObject* board = engine.createObject("board");
  board->transform.setPosition({0, -16.3f, 0});
  // The position is a world position, so the board's offset is not added to it. The collider
  // appears there, and the last check shows that none was left at the origin.
  engine.instantiate(cellTemplate, {1, -10, 0}, 0, board);
  EXPECT_EQ(names(physics.overlapPoint({1, -10})), std::vector<std::string>{"cell"});
  EXPECT_TRUE(physics.overlapPoint({0, 0}).empty());
}
