"""Stand-in for the driving Python package of the system.

Holds what the compiled core expects of its driving package: the run-options
object, the message log, the command objects and the user-facing commands.
"""
