/*
 * Reduces the contacts of a collision to one impulse or one representative contact. The averages
 * share MeanOfFinite, which leaves out NaN and infinite impulses, while the maximum and minimum
 * skip only NaN.
 */
#include "core/utils/contacts.h"

namespace game::Utils {
namespace {

struct Mean {
  float sum = 0;
  int count = 0;

  // With a count of zero this is 0 / 0, the NaN that callers get when no impulse is finite.
  float Value() const { return sum / static_cast<float>(count); }
};

Mean MeanOfFinite(std::span<const ContactPoint> contacts) {
  Mean mean;
  for (const ContactPoint& contact : contacts) {
    if (!std::isfinite(contact.normalImpulse)) continue;
    mean.sum += contact.normalImpulse;
    ++mean.count;
  }
  return mean;
}

}  // namespace

float GetMaxImpulse(std::span<const ContactPoint> contacts) {
  float largest = -kLargestFloat;
  for (const ContactPoint& contact : contacts) largest = std::fmax(largest, contact.normalImpulse);
  return largest;
}

float GetMinImpulse(std::span<const ContactPoint> contacts) {
  float smallest = kLargestFloat;
  for (const ContactPoint& contact : contacts) smallest = std::fmin(smallest, contact.normalImpulse);
  return smallest;
}

float GetAverageImpulse(std::span<const ContactPoint> contacts) { return MeanOfFinite(contacts).Value(); }

float GetAverageImpulseRemoveOutliers(std::span<const ContactPoint> contacts, float outlierThreshold) {
  Mean mean = MeanOfFinite(contacts);
  const float average = mean.Value();
  // A threshold of about zero or less turns the filter off. The size check also keeps the
  // subtraction below from wrapping round on an empty span.
  if (contacts.size() < 2 || outlierThreshold <= kSmallestFloat) return average;

  // Distances are taken from the first mean, which is not updated as outliers go. Impulses 9, 1,
  // 1, 1 with threshold 2 have mean 3; 9 is dropped, the ones are exactly 2 away and stay, and the
  // result is 1.
  for (const ContactPoint& contact : contacts.first(contacts.size() - 1)) {
    if (!std::isfinite(contact.normalImpulse) ||
        std::abs(contact.normalImpulse - average) <= outlierThreshold)
      continue;
    mean.sum -= contact.normalImpulse;
    --mean.count;
  }
  // Nothing is left if the last contact is not finite and the others are all outliers.
  return mean.count > 0 ? mean.Value() : average;
}

const ContactPoint& GetFirstValidContact(std::span<const ContactPoint> contacts) {
  for (const ContactPoint& contact : contacts)
    if (std::isfinite(contact.normalImpulse)) return contact;
  // The result refers into the caller's span and is valid only as long as its contacts are.
  return contacts.front();
}

}  // namespace game::Utils
