// Everything game code needs from the physics bridge.
#pragma once

#include "platform/physics/Collider2D.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/TileGround.h"
