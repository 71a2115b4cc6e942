#pragma once
// What a pet of the hammer game tells the scene that put it out: that it
// went back down unhit. The delegate is not owned by the pet; it must
// outlive every pet that names it (the scene drops its pets first).
class PetNPC;

class PetNPCDelegate {
 public:
  virtual ~PetNPCDelegate();
  // Called from the pet's own last action, when it has sunk back into its
  // hole. The delegate may drop its reference, which destroys the pet.
  virtual void moveFinish(PetNPC* pet) = 0;
};
