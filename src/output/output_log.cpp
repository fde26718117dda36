/*
 * Defines the category lcOutput, whose messages can be filtered as pathlab.output.
 */
#include "output/output_log.h"

Q_LOGGING_CATEGORY(lcOutput, "pathlab.output")
